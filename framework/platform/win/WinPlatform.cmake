# The Windows editor backend, added to fwk_framework by framework/CMakeLists.txt.
target_sources(fwk_framework PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/../FileNames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WinDialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WinModule.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WinStrings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WinTextEntry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WinView.cpp
)
target_include_directories(fwk_framework PRIVATE ${PROJECT_SOURCE_DIR})
# The plug-in's own timer belongs to the plug-in layer.
target_sources(fwk_plugin PRIVATE ${CMAKE_CURRENT_LIST_DIR}/WinPluginTimer.cpp)
target_link_libraries(fwk_plugin PUBLIC user32)
# All system DLLs: the window, GDI, WGL, the common dialogs and the edit box's subclassing.
target_link_libraries(fwk_framework PUBLIC user32 gdi32 opengl32 comdlg32 comctl32)
