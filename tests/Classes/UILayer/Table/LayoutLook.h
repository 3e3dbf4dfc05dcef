// The game's layouts put together on a scene of their own, off screen with the built assets, to be looked at: every
// picture they name must exist, and the asset faults are kept for the test to check.
#pragma once

#include "Harness.h"

#include <stage/Director.h>
#include <stage/Files.h>
#include <stage/Layout.h>
#include <stage/Log.h>
#include <stage/Scene.h>
#include <stage/WidgetLayer.h>

#include <gmock/gmock.h>

#include <string>
#include <string_view>
#include <vector>

struct LayoutLook : testing::Test
{
    LayoutLook()
    {
        stage::files::setAssetFolders({TAVO_ASSETS_DIR});
        stage::setAssetFaultSink([this](std::string_view what) { faults.emplace_back(what); });
        scene = new stage::Scene;
        stage::Director::instance().runScene(scene);
        layer = stage::create<stage::WidgetLayer>();
        scene->addChild(layer);
    }

    ~LayoutLook() override
    {
        stage::Director::instance().end();
        stage::setAssetFaultSink({});
    }

    /// The layout's root, which must load.
    static stage::Widget* load(std::string_view layout)
    {
        stage::Widget* root = stage::loadLayout(layout);
        EXPECT_TRUE(root) << layout;
        return root;
    }

    Harness harness;
    stage::Scene* scene = nullptr;
    stage::WidgetLayer* layer = nullptr;
    std::vector<std::string> faults;
};
