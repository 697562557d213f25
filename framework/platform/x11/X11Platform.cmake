# The Linux editor backend, added to fwk_framework by framework/CMakeLists.txt.
find_path(FWK_XLIB_INCLUDE X11/Xlib.h REQUIRED)
find_path(FWK_GLX_INCLUDE GL/glx.h REQUIRED)
target_sources(fwk_framework PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/X11Api.cpp
  ${CMAKE_CURRENT_LIST_DIR}/X11FileDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/X11Input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/X11Modal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/X11View.cpp
  # The file-name rules are those of the Windows dialogs.
  ${CMAKE_CURRENT_LIST_DIR}/../FileNames.cpp
)
target_include_directories(fwk_framework PRIVATE ${FWK_XLIB_INCLUDE} ${FWK_GLX_INCLUDE})
# The plug-in's own timer belongs to the plug-in layer.
target_sources(fwk_plugin PRIVATE ${CMAKE_CURRENT_LIST_DIR}/LinuxPluginTimer.cpp)
