/*
 * Checks the row of tabs that a view recipe builds from a placeholder picture: the tabs, their
 * captions and the mark on the chosen one. The row is built once for a language read left to right
 * and once for one read right to left, and positions, scale, parent and drawing order are
 * compared.
 */
#include "Classes/UILayer/GameScreen.h"
#include "UILayer/Common/ViewRecipe.h"

#include <stage/Button.h>
#include <stage/Label.h>
#include <stage/Panel.h>
#include <stage/Text.h>

namespace
{

struct TabRows : GameScreen
{
    TabRows() { launch(); }
    // The language is set for the whole program, so it is put back for the tests that follow.
    ~TabRows() override { stage::text::setLanguage({}); }

    /// A row of three over a hidden picture 200 wide shown at 0.6, as a layout leaves it.
    ViewRecipe::TabRow addRow()
    {
        // The fixture holds the parent and the picture, so the nodes of the returned row can still
        // be read after this method ends. A second call replaces both.
        parent = stage::makeRef<stage::Node>();
        place = stage::makeRef<stage::ImageView>();
        place->setContentSize({200, 60});
        place->setScale(0.6f);
        return ViewRecipe::addTabRow(*parent, *place, {300, 500}, 3, 20);
    }

    stage::Ref<stage::Node> parent;
    stage::Ref<stage::ImageView> place;
};

TEST_F(TabRows, TabsStepByThePicturesWidthAndAGapInReadingOrderWithTheMarkOnTheFirst)
{
    // From 300 the tabs stand at 300, 430 and 560 in English and at 300, 170 and 40 in Arabic.
    for (const auto& [language, step] : {std::pair{"en_US", 130.0f}, {"ar_AE", -130.0f}})
    {
        SCOPED_TRACE(language);
        stage::text::setLanguage(language);
        const ViewRecipe::TabRow row = addRow();
        ASSERT_EQ(row.tabs.size(), 3u);
        ASSERT_EQ(row.captions.size(), 3u);
        for (std::size_t i = 0; i < row.tabs.size(); ++i)
        {
            const float x = 300 + step * static_cast<float>(i);
            EXPECT_FLOAT_EQ(row.tabs[i]->position().x, x);
            EXPECT_FLOAT_EQ(row.tabs[i]->position().y, 500);
            EXPECT_FLOAT_EQ(row.captions[i]->position().x, x);
            EXPECT_FLOAT_EQ(row.tabs[i]->scaleX(), 0.5f);
            EXPECT_EQ(row.tabs[i]->parent(), parent.get());
            EXPECT_EQ(row.captions[i]->parent(), parent.get());
            // The caption lies over the tab and the mark between them, so that the chosen tab's caption shows.
            EXPECT_LT(row.tabs[i]->zOrder(), row.mark->zOrder());
            EXPECT_LT(row.mark->zOrder(), row.captions[i]->zOrder());
        }
        ASSERT_NE(row.mark, nullptr);
        EXPECT_FLOAT_EQ(row.mark->position().x, 300);
        // The mark lies above the first tab, so if it took touches it could keep them from that
        // tab.
        EXPECT_FALSE(row.mark->isTouchable());
    }
}

}
