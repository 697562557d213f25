# cmake -DPRODUCT=<p> -DNAMES_FILE=<file> -DSOURCES=<a|b|...> [-DSTAMP=<file>] -P CheckResourceNames.cmake
#
# Fails when a source file has a string literal ending in .png or .ttf that
# is not one of the names in NAMES_FILE (one per line), so that a missing
# bitmap or font is a build error rather than a blank panel.
cmake_minimum_required(VERSION 3.20)

if(NOT EXISTS "${NAMES_FILE}")
  message(FATAL_ERROR "Resource name list ${NAMES_FILE} of ${PRODUCT} does not exist.")
endif()
file(STRINGS "${NAMES_FILE}" known)
string(REPLACE "|" ";" sources "${SOURCES}")

set(problems "")
foreach(src IN LISTS sources)
  if(NOT EXISTS "${src}")
    string(APPEND problems "\n  ${src}: file not found")
    continue()
  endif()
  file(READ "${src}" text)
  string(REGEX MATCHALL "\"[^\"\\\\;\n]*\\.(png|ttf)\"" literals "${text}")
  foreach(literal IN LISTS literals)
    string(REGEX REPLACE "^\"(.*)\"$" "\\1" name "${literal}")
    if(NOT name IN_LIST known)
      string(APPEND problems "\n  ${src}: \"${name}\"")
    endif()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "Resource names not in the ${PRODUCT} resource set:${problems}")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
