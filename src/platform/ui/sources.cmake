# The interface canvas: layout, graphics, controls, the event system, and the on-screen joystick.
list(APPEND WM_PLATFORM_SOURCES
  src/platform/ui/Button.cpp
  src/platform/ui/CameraImage.cpp
  src/platform/ui/Canvas.cpp
  src/platform/ui/CanvasBatcher.cpp
  src/platform/ui/CanvasScaler.cpp
  src/platform/ui/CanvasTree.cpp
  src/platform/ui/EventSystem.cpp
  src/platform/ui/Graphic.cpp
  src/platform/ui/GraphicRaycaster.cpp
  src/platform/ui/Image.cpp
  src/platform/ui/ImageMesh.cpp
  src/platform/ui/Joystick.cpp
  src/platform/ui/RectTransform.cpp
  src/platform/ui/RichText.cpp
  src/platform/ui/ScrollRect.cpp
  src/platform/ui/Selectable.cpp
  src/platform/ui/Slider.cpp
  src/platform/ui/Text.cpp
  src/platform/ui/TextLayout.cpp
  src/platform/ui/Toggle.cpp
  src/platform/ui/UiComponents.cpp
  src/platform/ui/UiFont.cpp
  src/platform/ui/UiRaycast.cpp
  src/platform/ui/UiTouch.cpp
  src/platform/ui/VertexHelper.cpp)
