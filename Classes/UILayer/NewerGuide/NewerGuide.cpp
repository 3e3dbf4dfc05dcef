/*
 * Runs the picture guide and the chooser that follows it. `CNewerGuide::init` builds a page for
 * each picture plus an empty last one, and each turn goes to `pageTurningEvent`, which loads the
 * pictures around the current page, drops the others and moves the selected dot. Turning to the
 * empty page closes the guide and opens `CGuideSelect`. Its two buttons differ in that the novice
 * one first calls `createNewerGuideNet`; both then close the chooser.
 */
#include "UILayer/NewerGuide/NewerGuide.h"

#include "Core/SoundManager.h"
#include "ModuleLayer/DialogModule/DialogModule.h"
#include "Platform/DataPool.h"
#include "Platform/GuideData.h"
#include "Platform/LogAnalysisProxy.h"

#include <stage/Action.h>
#include <stage/CheckBox.h>
#include <stage/Director.h>
#include <stage/Label.h>
#include <stage/Layout.h>
#include <stage/Log.h>
#include <stage/Menu.h>
#include <stage/Panel.h>
#include <stage/ScrollView.h>
#include <stage/Sprite.h>
#include <stage/TextureCache.h>

#include <fmt/printf.h>

#include <cstdlib>

namespace
{

constexpr int PagesZ = 3;
constexpr int BoxesZ = 4;
/// The pages leave the top of the window to the title and the dots.
constexpr float PageHeight = 0.8875f;
// The extra page has no picture and no dot; arriving on it is the signal that the guide is
// finished.
constexpr int PageCount = CNewerGuide::PictureCount + 1;
constexpr float ChooserSeconds = 0.15f;

// Pages count from 0 and the files from 1, so page 0 is "guide1.jpg".
std::string pagePicture(int page)
{
    return fmt::sprintf("%s%s%d.jpg", ViewRecipe::ThemeRoot, "newerGuide/guide", page + 1);
}

}

bool CNewerGuide::init()
{
    if (!CViewBase::init())
        return false;
    CLogAnalysisProxy::instance()->postPage();
    stage::log("CNewerGuide::init ^^^^^   1");
    const stage::Size window = stage::Director::instance().windowSize();
    m_pWidget = ViewRecipe::addModal(*this, Layout, nullptr, ViewRecipe::shade()).panel;
    if (!m_pWidget)
        return false;
    stage::log("CNewerGuide::init ^^^^^   2");
    ViewRecipe::setText(m_pWidget->find<stage::Label>("tfTitle"), "Word_Guide");
    for (int n = 1; n <= PictureCount; ++n)
        if (auto* box = m_pWidget->find<stage::CheckBox>(fmt::sprintf("cboxPage%d", n)))
        {
            // The dots must stand above the page view, which is added to the same panel at a lower
            // order.
            box->setZOrder(BoxesZ);
            m_vPageBoxes.push_back(box);
        }
    stage::log("CNewerGuide::init ^^^^^   3");
    const stage::Size page{window.width, window.height * PageHeight};
    m_pageSize = page;
    m_pPageView = stage::create<stage::PageView>();
    m_pPageView->setTouchable(true);
    m_pPageView->setContentSize(page);
    m_pPageView->setAnchorPoint({0, 0});
    m_pPageView->setPosition({0, 0});
    m_pPageView->setTurnListener([this](stage::PageView&, int) { pageTurningEvent(); });
    m_pWidget->addChild(m_pPageView, PagesZ);
    stage::log("CNewerGuide::init ^^^^^   4");

    GuideData* script = DataPool::getInstance()->get<GuideData>();
    for (int index = 0; index < PageCount; ++index)
    {
        auto* layout = stage::create<stage::Panel>();
        layout->setContentSize(page);
        if (index < PictureCount)
        {
            // The sprite starts without a picture, so building the pages decodes no images. The
            // texts are its children: they are placed in its space, are stretched with it by
            // `showPicture`, and stay when its texture is dropped.
            auto* picture = stage::create<stage::Sprite>();
            picture->setAnchorPoint({0, 0});
            m_vPictures.push_back(picture);
            layout->addChild(picture);
            if (GuideItem* item = script->getItem(static_cast<unsigned>(index)))
                for (std::size_t j = 0; j < item->getSubItemSize(); ++j)
                {
                    GuideSubItem* box = item->getSubItem(static_cast<unsigned>(j));
                    if (!box)
                        continue;
                    auto* text = stage::create<stage::Label>();
                    text->setFontSize(static_cast<float>(box->getFontSize()));
                    text->setBox(stage::Size{box->getSize().first, box->getSize().second});
                    text->setText(ViewRecipe::text(box->getTextID()));
                    text->setPosition({box->getPoint().first, box->getPoint().second});
                    picture->addChild(text);
                }
            stage::log("CNewerGuide::init ^^^^^   4.5");
        }
        m_vPages.push_back(layout);
        m_pPageView->addPage(layout);
    }
    // The first page is there from the first frame; the second comes in the background.
    showPicture(0);
    keepPicturesNear();
    if (!m_vPageBoxes.empty())
        m_vPageBoxes.front()->setSelected(true);
    stage::log("CNewerGuide::init ^^^^^   5");
    stage::log("CNewerGuide::init ^^^^^   6");
    return true;
}

stage::Sprite* CNewerGuide::pictureOf(int page) const
{
    // The empty last page is outside this list, so it gives null here like any other page out of
    // range.
    return page >= 0 && page < static_cast<int>(m_vPictures.size()) ? m_vPictures[static_cast<std::size_t>(page)]
                                                                    : nullptr;
}

bool CNewerGuide::isNear(int page) const
{
    // Covers the current page and one on either side, so at page 3 the pictures of pages 2 to 4
    // are kept and at most three are held at once.
    return std::abs(page - m_pPageView->currentPage()) <= 1;
}

// Needs a page that has a picture, as the sprite is not checked. Only the height is stretched: a
// picture 568 high on a page of 710 gets the vertical scale 1.25, and its width stays.
void CNewerGuide::showPicture(int page)
{
    stage::Sprite* sprite = pictureOf(page);
    sprite->setPicture(pagePicture(page));
    // The picture fills the page's height, whatever its own.
    if (const float height = sprite->contentSize().height; height > 0)
        sprite->setScale(1, m_pageSize.height / height);
}

void CNewerGuide::keepPicturesNear()
{
    bool dropped = false;
    for (int page = 0; page < static_cast<int>(m_vPictures.size()); ++page)
    {
        stage::Sprite* sprite = pictureOf(page);
        if (!isNear(page))
        {
            // This has to be read before the picture is cleared, and it notes whether a texture
            // was really let go, so that the cache is swept only then.
            dropped = dropped || sprite->texture();
            sprite->setPicture({});
            continue;
        }
        if (sprite->texture())
            continue;
        // The pages may have turned on while it was decoded.
        auto arrived = [guide = stage::Ref<CNewerGuide>(this), page](const stage::Ref<stage::Texture>& loaded) {
            // Nothing marks a page as being loaded, so quick turns can request it twice; the
            // texture check makes the second arrival do nothing. A failed load leaves the page
            // blank, and a later turn that still has it near tries again.
            if (loaded && guide->isNear(page) && !guide->pictureOf(page)->texture())
                guide->showPicture(page);
        };
        // The callback holds a counted reference to the guide, so the object still exists if the
        // dialog is closed while the picture is being decoded.
        stage::TextureCache::instance().loadAsync(pagePicture(page), std::move(arrived));
    }
    // Swept after the loop, when the sprites have let go of their textures; those still shown are
    // in use and stay.
    if (dropped)
        stage::TextureCache::instance().removeUnused();
}

void CNewerGuide::pageTurningEvent()
{
    keepPicturesNear();
    for (stage::CheckBox* box : m_vPageBoxes)
        box->setSelected(false);
    const int page = m_pPageView->currentPage();
    // A page with a dot ends here, so only a page without one can go on to the closing step below.
    if (page >= 0 && page < static_cast<int>(m_vPageBoxes.size()))
    {
        m_vPageBoxes[static_cast<std::size_t>(page)]->setSelected(true);
        stage::log("CNewerGuide::init ^^^^^   4.5");
        return;
    }
    if (page != PictureCount)
        return;
    // From here on only the dialog module and the texture cache are used, nothing of the guide,
    // since the next call closes it. The sweep comes last so that the guide's pictures can go as
    // well.
    CDialogModule* dialogs = CDialogModule::instance();
    dialogs->closeNewerGuide();
    dialogs->createGuideSelect();
    stage::TextureCache::instance().removeUnused();
}

bool CGuideSelect::init()
{
    if (!CViewBase::init())
        return false;
    stage::Widget* panel = ViewRecipe::addModal(*this, Layout, nullptr, ViewRecipe::shade()).panel;
    if (!panel)
        return false;
    ViewRecipe::setText(panel->find<stage::Label>("tfVeteran"), "Word_Veteran");
    ViewRecipe::setText(panel->find<stage::Label>("tfNovice"), "Word_Novice");
    ViewRecipe::onRelease(panel->find<stage::Widget>("btnVeteran"), [this] { onBtnVeteranClick(); });
    ViewRecipe::onRelease(panel->find<stage::Widget>("btnNovice"), [this] { onBtnNoviceClick(); });
    const stage::Vec2 at = panel->position();
    const stage::Size size = panel->contentSize();
    panel->setScale(0.1f);
    // The panel grows from a tenth of its size around a fixed centre. The offset is half of the
    // missing nine tenths: a panel 400 wide starts 40 wide and 180 to the right, so its middle is
    // at 200, as at full size. Scale and move must take equally long to keep it there.
    panel->setPosition(at + stage::Vec2{size.width * 0.45f, size.height * 0.45f});
    panel->runAction(stage::spawn({stage::scaleTo(ChooserSeconds, 1), stage::moveTo(ChooserSeconds, at)}));
    CSoundManager& sound = *CSoundManager::instance();
    sound.preloadEffectWithKey("audio_dialog");
    sound.preloadEffectWithKey("audio_button");
    sound.playEffectWithKey("audio_dialog", false);
    return true;
}

// A veteran gets no further guide: the chooser just closes.
void CGuideSelect::onBtnVeteranClick()
{
    empty();
}

void CGuideSelect::onBtnNoviceClick()
{
    // The next dialog is requested at once, while the chooser itself stays until the following
    // frame.
    CDialogModule::instance()->createNewerGuideNet();
    empty();
}

void CGuideSelect::empty()
{
    // Not within the button's own handler: the chooser goes on the next frame. It leaves the layer too: left there,
    // empty, it would take the back key for good.
    scheduler().scheduleOnce("empty", 0, [] { CDialogModule::instance()->closeGuideSelect(); });
}
