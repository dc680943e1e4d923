// Forward declarations of the types the shape operations name: the drawing context, the editor's
// events and command machine, the XML and SVG writers, the containers and shape families that
// live in other libraries or are not built yet. Shape code only passes them by reference or
// pointer.
#pragma once

#include <cstdint>
#include <vector>

// Drawing context and the record that applies a style chain to it for one draw.
class SDC;
class SDCStyleScope;

// Editor events, their context and the undoable command machine.
class kEvent;
class event_shapeAttrib;
class event_OLEDrag;
class event_mouse;
class event_keyboard;
class kEventContext;
class kCmdMachine;
class kCmd;
struct kParentResources;
class kBroadcastResources;

// Exchange of a shape with XML and SVG documents.
class XmlExchangeContext;
class SvgWriter;

// Geometry and style types of the model.
class kMatrix;
class kRect;
class olLn;
class kScale;
class kBaseStyle;
class kStyle;
class ksText;
class ksDragTracker;

// Containers, families and helpers that shapes hand around.
class kShape;
class kShapeColl;
class kLayer;
class kCfWrap;
class kLnWrap;
class kSearchData;
class CRowKey;

// What a family's clone needs beyond the shape itself (passed through by the base).
class CloneContext;
// Receives the paths of the shapes a form-row change moved.
class ShapePathCollector;

// A path of 32-bit ids from a container down to a shape.
using ShapeIdPath = std::vector<std::int32_t>;
