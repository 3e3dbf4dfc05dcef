// Widgets from layouts on the running scene, with the built assets, a language table of a few test texts, and a
// widget layer that takes the harness's touches.
#pragma once

#include "support/EngineTest.h"

#include "layout/LayoutReader.h"

#include "stage/Label.h"
#include "stage/Layout.h"
#include "stage/WidgetLayer.h"

#include <fstream>
#include <map>
#include <sstream>

class WidgetTest : public EngineTest
{
protected:
    WidgetTest()
    {
        stage::files::setAssetFolders({assets, TAVO_ASSETS_DIR});
        stage::layout::reloadStyles();
        stage::setTextProvider([this](std::string_view key) -> std::optional<std::string> {
            const auto text = texts.find(std::string(key));
            return text == texts.end() ? std::nullopt : std::optional(text->second);
        });
        layer = stage::create<stage::WidgetLayer>();
        scene->addChild(layer);
    }

    ~WidgetTest() override { stage::setTextProvider({}); }

    /// Puts a layout on the screen from its text.
    stage::Widget* show(std::string_view layout)
    {
        writeFile("ui/test.json", layout);
        return showFile("ui/test.json");
    }

    stage::Widget* showFile(std::string_view path)
    {
        stage::Widget* root = stage::loadLayout(path);
        if (root)
            layer->addChild(root);
        harness.frame();
        return root;
    }

    /// The fixture with a widget of every kind, from the test sources.
    stage::Widget* showEveryWidget()
    {
        std::ifstream file(std::string(TAVO_TEST_SOURCES) + "/engine/widgets/EveryWidget.json");
        std::stringstream text;
        text << file.rdbuf();
        writeFile("ui/fixture/everyWidget.json", text.str());
        return showFile("ui/fixture/everyWidget.json");
    }

    /// A touch that the test moves by hand.
    void press(stage::Vec2 at) { stage::TouchDispatcher::instance().began(Finger, at); }
    void move(stage::Vec2 to) { stage::TouchDispatcher::instance().moved(Finger, to); }
    void release(stage::Vec2 at) { stage::TouchDispatcher::instance().ended(Finger, at); }

    static constexpr int Finger = 7;
    std::map<std::string, std::string> texts{
        {"Fixture_Title", "Every widget"},
        {"Fixture_Body", "A text area wraps its text in its box, and the labels shrink what does not fit."},
        {"Fixture_Nick", "Your name"},
    };
    stage::WidgetLayer* layer = nullptr;
};
