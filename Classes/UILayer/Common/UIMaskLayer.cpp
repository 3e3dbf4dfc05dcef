#include "UILayer/Common/UIMaskLayer.h"

#include <stage/Log.h>

CUIMaskLayer* CUIMaskLayer::create()
{
    return stage::create<CUIMaskLayer>();
}

bool CUIMaskLayer::touchBegan(const stage::Touch& touch)
{
    stage::log("CUIMaskLayer");
    // Its own widgets still take what lands on them.
    WidgetLayer::touchBegan(touch);
    return true;
}
