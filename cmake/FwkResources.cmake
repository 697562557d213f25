# Product resources: bitmaps drawn at build time by fwk_artgen, the fonts
# copied from the system's font packages, all embedded into one static
# library per product by fwk_embed, which fails the build on a damaged PNG or
# font, or a bitmap whose size differs from its artwork table entry.
#
#   fwk_add_product_resources(<product> <target>)
#       <product> is veradon, quobric or halvorn. Makes the static library
#       <target> that defines <Product>Resources() (see
#       resources/ProductResources.h). The resource set is written to
#       ${CMAKE_BINARY_DIR}/resources/<product>/files.
#
#   fwk_check_resource_names(<target> <product> <source>...)
#       Before <target> builds, scans the sources for string literals that
#       end in .png or .ttf and fails the build if one is not in the
#       product's resource set.
#
# The two tools run on the build machine. FWK_HOST_TOOLS_DIR, when set, names
# a folder with prebuilt fwk_artgen and fwk_embed (for instance a native
# build's bin/ folder when cross-compiling); otherwise they are built here.
include_guard(GLOBAL)

set(FWK_HOST_TOOLS_DIR "" CACHE PATH "Folder with prebuilt host tools fwk_artgen and fwk_embed (empty: build them)")

# Paths are computed where they are used: variables set here would exist only
# in the directory that first included this file.
macro(_fwk_resource_paths)
  get_filename_component(_FWK_RESOURCES_SOURCE_DIR "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../resources" ABSOLUTE)
  set(_FWK_CHECK_NAMES_SCRIPT "${_FWK_RESOURCES_SOURCE_DIR}/cmake/CheckResourceNames.cmake")
  if(NOT EXISTS "${_FWK_CHECK_NAMES_SCRIPT}")
    message(FATAL_ERROR "Resource sources not found at ${_FWK_RESOURCES_SOURCE_DIR}")
  endif()
endmacro()

# Font files from fonts-roboto-unhinted and fonts-crosextra-carlito.
function(_fwk_find_font var file)
  set(hints /usr/share/fonts/truetype/roboto/unhinted/RobotoTTF /usr/share/fonts/truetype/roboto/unhinted
            /usr/share/fonts/truetype/crosextra /usr/share/fonts/truetype/carlito)
  find_file(${var} ${file} HINTS ${hints} PATH_SUFFIXES truetype NO_CMAKE_FIND_ROOT_PATH)
  if(NOT ${var})
    message(FATAL_ERROR "Font ${file} not found; install fonts-roboto-unhinted and fonts-crosextra-carlito "
                        "or set ${var} to its path.")
  endif()
endfunction()

# Sets _FWK_ARTGEN and _FWK_EMBED (command and dependency) in the caller.
macro(_fwk_resource_tools)
  if(FWK_HOST_TOOLS_DIR)
    foreach(tool artgen embed)
      find_program(FWK_HOST_${tool} NAMES fwk_${tool} fwk_${tool}.exe PATHS "${FWK_HOST_TOOLS_DIR}"
                   NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
      if(NOT FWK_HOST_${tool})
        message(FATAL_ERROR "fwk_${tool} not found in FWK_HOST_TOOLS_DIR (${FWK_HOST_TOOLS_DIR})")
      endif()
    endforeach()
    set(_FWK_ARTGEN "${FWK_HOST_artgen}")
    set(_FWK_EMBED "${FWK_HOST_embed}")
  elseif(CMAKE_CROSSCOMPILING)
    message(FATAL_ERROR "Cross-compiling needs host tools: set FWK_HOST_TOOLS_DIR to a native build's bin folder "
                        "holding fwk_artgen and fwk_embed.")
  else()
    if(NOT TARGET fwk_artgen)
      add_subdirectory("${_FWK_RESOURCES_SOURCE_DIR}/tools" "${CMAKE_BINARY_DIR}/resources/tools")
    endif()
    set(_FWK_ARTGEN fwk_artgen)
    set(_FWK_EMBED fwk_embed)
  endif()
endmacro()

function(fwk_add_product_resources product target)
  string(TOLOWER "${product}" p)
  if(NOT p MATCHES "^(veradon|quobric|halvorn)$")
    message(FATAL_ERROR "fwk_add_product_resources: unknown product '${product}'")
  endif()
  _fwk_resource_paths()
  _fwk_resource_tools()
  _fwk_find_font(FWK_FONT_ROBOTO Roboto-Regular.ttf)
  _fwk_find_font(FWK_FONT_ROBOTO_BOLD Roboto-Bold.ttf)
  _fwk_find_font(FWK_FONT_CARLITO Carlito-Regular.ttf)
  _fwk_find_font(FWK_FONT_CARLITO_BOLD Carlito-Bold.ttf)

  string(SUBSTRING "${p}" 0 1 first)
  string(SUBSTRING "${p}" 1 -1 rest)
  string(TOUPPER "${first}" first)
  set(function "${first}${rest}Resources")

  set(dir "${CMAKE_BINARY_DIR}/resources/${p}")
  set(files "${dir}/files")
  set(cpp "${dir}/${function}.cpp")
  set(names "${dir}/resources.names")
  add_custom_command(
    OUTPUT "${cpp}" "${names}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${files}"
    COMMAND ${_FWK_ARTGEN} --product ${p} --out "${files}" --font-regular "${FWK_FONT_ROBOTO}"
            --font-bold "${FWK_FONT_ROBOTO_BOLD}"
    COMMAND "${CMAKE_COMMAND}" -E copy "${FWK_FONT_ROBOTO}" "${files}/Roboto-Regular.ttf"
    COMMAND "${CMAKE_COMMAND}" -E copy "${FWK_FONT_CARLITO}" "${files}/calibri.ttf"
    COMMAND "${CMAKE_COMMAND}" -E copy "${FWK_FONT_CARLITO_BOLD}" "${files}/calibrib.ttf"
    COMMAND ${_FWK_EMBED} --product ${p} "${cpp}" ${function} "${names}" "${files}" @bitmaps.txt Roboto-Regular.ttf
            calibri.ttf calibrib.ttf
    DEPENDS ${_FWK_ARTGEN} ${_FWK_EMBED} "${FWK_FONT_ROBOTO}" "${FWK_FONT_ROBOTO_BOLD}" "${FWK_FONT_CARLITO}"
            "${FWK_FONT_CARLITO_BOLD}"
    COMMENT "Drawing ${p} artwork and embedding its resources"
    VERBATIM)
  add_custom_target(fwk_resources_${p}_set DEPENDS "${cpp}" "${names}")

  add_library(${target} STATIC "${cpp}")
  add_dependencies(${target} fwk_resources_${p}_set)
  target_include_directories(${target} PUBLIC "${_FWK_RESOURCES_SOURCE_DIR}" PRIVATE "${_FWK_RESOURCES_SOURCE_DIR}/..")
  fwk_own_target(${target})
endfunction()

function(fwk_check_resource_names target product)
  string(TOLOWER "${product}" p)
  _fwk_resource_paths()
  set(sources)
  foreach(src ${ARGN})
    get_filename_component(abs "${src}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND sources "${abs}")
  endforeach()
  set(names "${CMAKE_BINARY_DIR}/resources/${p}/resources.names")
  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${target}.${p}-resource-names.stamp")
  string(REPLACE ";" "|" source_arg "${sources}")
  add_custom_command(
    OUTPUT "${stamp}"
    COMMAND "${CMAKE_COMMAND}" "-DPRODUCT=${p}" "-DNAMES_FILE=${names}" "-DSOURCES=${source_arg}"
            "-DSTAMP=${stamp}" -P "${_FWK_CHECK_NAMES_SCRIPT}"
    DEPENDS ${sources} "${names}" "${_FWK_CHECK_NAMES_SCRIPT}"
    COMMENT "Checking resource names of ${target} against the ${p} resource set"
    VERBATIM)
  add_custom_target(${target}_${p}_resource_names DEPENDS "${stamp}")
  add_dependencies(${target}_${p}_resource_names fwk_resources_${p}_set)
  add_dependencies(${target} ${target}_${p}_resource_names)
endfunction()
