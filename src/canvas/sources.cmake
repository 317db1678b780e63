# Files of this folder: the canvas. Its surface (pure) into orbelin_core; the picture box and the
# view of the canvas in its frame (widgets) into orbelin_ui.
target_sources(orbelin_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CanvasSurface.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PreviewCurve.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Zoom.cpp
)
target_sources(orbelin_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/PictureBox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CanvasView.cpp
)
