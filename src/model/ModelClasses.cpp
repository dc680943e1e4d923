// The registry of the model's persistent classes.
#include "model/ModelClasses.h"

#include "fw/core/RuntimeClass.h"
#include "model/style/BaseStyle.h"
#include "model/coll/CustomLists.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/IconLayer.h"
#include "model/drawing/PrtSettings.h"
#include "model/drawing/StrmWrapDrawing.h"
#include "model/drawing/WrkBk.h"
#include "model/figure/Arc.h"
#include "model/figure/CfCirc.h"
#include "model/figure/CfCrossWalk.h"
#include "model/shape/BM.h"
#include "model/shape/CfTxt.h"
#include "model/shape/CfWrap.h"
#include "model/shape/CmdBtn.h"
#include "model/shape/Lasso.h"
#include "model/shape/RSect.h"
#include "model/figure/CfEllip.h"
#include "model/figure/CfPolyg.h"
#include "model/figure/CfRect.h"
#include "model/figure/CfRndRect.h"
#include "model/figure/ClosedFigure.h"
#include "model/figure/Conn.h"
#include "model/figure/Figure.h"
#include "model/figure/Intersect.h"
#include "model/figure/Line.h"
#include "model/figure/LnTerm.h"
#include "model/figure/OffsetArc.h"
#include "model/figure/OutlineFigure.h"
#include "model/figure/PolyArc.h"
#include "model/figure/PolyOffsetArc.h"
#include "model/geom/Rect.h"
#include "model/shape/MultiFigWrap.h"
#include "model/shape/MultiShapeWrap.h"
#include "model/shape/Shape.h"
#include "model/shape/ShapePath.h"
#include "model/style/StyleAnnot.h"
#include "model/style/StyleCmd.h"
#include "model/style/StyleDrwMod.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleLine.h"
#include "model/style/StyleText.h"

// Hands the class objects of the model's persistent types to the framework's runtime-class
// registry, in the order written. The work sits in the initialiser of a function-local static, so
// nothing is registered until someone calls this function, and repeated calls do not register
// again. A second thread arriving during the first call waits until the list is complete. A new
// persistent class joins by an include above and a line in this list.
void RegisterModelClasses() {
  // A function-local static: after the first call only its guard is tested.
  static const bool registered = [] {
    // One line per persistent class of the model.
    fw::RegisterRuntimeClass(kBaseStyle::classkBaseStyle);
    // The argument is a static member of the class, so no model object is built here. An exception
    // leaving one of these calls would leave the static uninitialised, and the next
    // RegisterModelClasses would start again from kBaseStyle.
    fw::RegisterRuntimeClass(kRect::classkRect);
    fw::RegisterRuntimeClass(kShape::classkShape);
    fw::RegisterRuntimeClass(kDrawing::classkDrawing);
    fw::RegisterRuntimeClass(kStrmWrapDrawing::classkStrmWrapDrawing);
    fw::RegisterRuntimeClass(kLayer::classkLayer);
    // Icon layers.
    fw::RegisterRuntimeClass(kIconLayer::classkIconLayer);
    // Registered apart from kIconLayer, since it has a class object of its own.
    fw::RegisterRuntimeClass(kIconLayerEx::classkIconLayerEx);
    fw::RegisterRuntimeClass(kWrkBk::classkWrkBk);
    fw::RegisterRuntimeClass(kPrtSettingsDrawing::classkPrtSettingsDrawing);
    fw::RegisterRuntimeClass(kShapePath::classkShapePath);
    fw::RegisterRuntimeClass(kMultiShapeWrap::classkMultiShapeWrap);
    fw::RegisterRuntimeClass(kMultiFigWrap::classkMultiFigWrap);
    fw::RegisterRuntimeClass(ksDrwMod::classksDrwMod);
    fw::RegisterRuntimeClass(ksAnnot::classksAnnot);
    fw::RegisterRuntimeClass(ksCmd::classksCmd);
    fw::RegisterRuntimeClass(ksLn::classksLn);
    fw::RegisterRuntimeClass(ksFill::classksFill);
    fw::RegisterRuntimeClass(ksText::classksText);
    fw::RegisterRuntimeClass(kFigure::classkFigure);
    // Names without the k prefix follow the same pattern: the member is "class" plus the exact
    // class name with its case kept, so olArc gives classolArc.
    fw::RegisterRuntimeClass(outlineFigure::classoutlineFigure);
    fw::RegisterRuntimeClass(olLn::classolLn);
    fw::RegisterRuntimeClass(olArc::classolArc);
    fw::RegisterRuntimeClass(olPolyArc::classolPolyArc);
    fw::RegisterRuntimeClass(olOffsetArc::classolOffsetArc);
    fw::RegisterRuntimeClass(olPolyOffsetArc::classolPolyOffsetArc);
    fw::RegisterRuntimeClass(lnTerm::classlnTerm);
    fw::RegisterRuntimeClass(kConn::classkConn);
    fw::RegisterRuntimeClass(kLnConn::classkLnConn);
    fw::RegisterRuntimeClass(closedFigure::classclosedFigure);
    // This class and kCfWrap further down differ in name just by the prefix, but they are two
    // classes and need both lines. Writing one for the other would register one twice and leave
    // the other out.
    fw::RegisterRuntimeClass(cfWrap::classcfWrap);
    fw::RegisterRuntimeClass(cfRect::classcfRect);
    fw::RegisterRuntimeClass(cfSq::classcfSq);
    fw::RegisterRuntimeClass(cfPolyg::classcfPolyg);
    fw::RegisterRuntimeClass(cfCirc::classcfCirc);
    fw::RegisterRuntimeClass(cfEllip::classcfEllip);
    fw::RegisterRuntimeClass(cfRndRect::classcfRndRect);
    fw::RegisterRuntimeClass(cfCrossWalk::classcfCrossWalk);
    fw::RegisterRuntimeClass(kCfWrap::classkCfWrap);
    fw::RegisterRuntimeClass(kCmdBtn::classkCmdBtn);
    fw::RegisterRuntimeClass(kBM::classkBM);
    fw::RegisterRuntimeClass(kLasso::classkLasso);
    fw::RegisterRuntimeClass(kRSect::classkRSect);
    fw::RegisterRuntimeClass(kCfTxt::classkCfTxt);
    fw::RegisterRuntimeClass(kIntersectColl::classkIntersectColl);
    fw::RegisterRuntimeClass(kSingleIntersectColl::classkSingleIntersectColl);
    // An element and its collection count as two classes here, as with kCustomListItem and
    // kCustomListItemColl; the line for a collection does not cover its element.
    fw::RegisterRuntimeClass(kCustomListItem::classkCustomListItem);
    fw::RegisterRuntimeClass(kCustomListItemColl::classkCustomListItemColl);
    fw::RegisterRuntimeClass(kShapeListLink::classkShapeListLink);
    fw::RegisterRuntimeClass(kShapeListLinkColl::classkShapeListLinkColl);
    fw::RegisterRuntimeClass(kCustomList::classkCustomList);
    fw::RegisterRuntimeClass(kCustomListColl::classkCustomListColl);
    // The static needs some value to be initialised from, and that is the sole use of this one. It
    // does not report success, as the results of the calls above are not looked at.
    return true;
  }();
  // Uses the variable once so that compilers do not warn about it; nothing happens at run time.
  static_cast<void>(registered);
}
