/*
 * Declares the UI types by name only, so that a header can take pointers and references to them
 * without including their definitions; creating one, deriving from it or calling its members still
 * needs the full header.
 */
#pragma once

namespace Engine {

class AspectRatioFitter;
class Camera;
class Canvas;
class CanvasGroup;
class CanvasScaler;
class CanvasUpdateRegistry;
class ContentSizeFitter;
class Graphic;
class GridLayoutGroup;
class HorizontalLayoutGroup;
class HorizontalOrVerticalLayoutGroup;
class ICanvasRaycastFilter;
class IClipper;
class ILayoutController;
class ILayoutElement;
class ILayoutGroup;
class ILayoutIgnorer;
class ILayoutSelfController;
class IMaterialModifier;
class IMeshModifier;
class Image;
class LayoutElement;
class LayoutGroup;
class LayoutRebuilder;
class Mask;
class Material;
class RawImage;
class RectMask2D;
class RectTransform;
class Sprite;
class Texture2D;
class VertexHelper;
class VerticalLayoutGroup;
struct Mesh;
struct RectOffset;
struct UIVertex;

}  // namespace Engine
