// The newcomer guide: four illustrated pages that a new player swipes through, with a dot for each. Swiping past the
// fourth closes it and asks whether the player is new to the game. Only the page shown and those beside it hold their
// pictures, each of the whole window, which come in the background as the pages turn.
#pragma once

#include "UILayer/Common/ViewBase.h"

#include <stage/Geometry.h>

#include <vector>

namespace stage
{
class CheckBox;
class PageView;
class Sprite;
}

class CNewerGuide : public CViewBase
{
public:
    static constexpr std::string_view Layout = "20_newerGuide_1.json";
    static constexpr int PictureCount = 4;

    static CNewerGuide* create() { return make<CNewerGuide>(); }

    bool init() override;
    void pageTurningEvent();

    stage::PageView* pageView() const { return m_pPageView; }
    /// The picture of a page, 0 to 3; it shows nothing while the page is away from the one shown.
    stage::Sprite* pictureOf(int page) const;

private:
    bool isNear(int page) const;
    void showPicture(int page);
    /// Gives the pages beside the one shown their pictures and takes them from the others.
    void keepPicturesNear();

    stage::Widget* m_pWidget = nullptr;
    stage::PageView* m_pPageView = nullptr;
    std::vector<stage::Widget*> m_vPages;
    std::vector<stage::CheckBox*> m_vPageBoxes;
    std::vector<stage::Sprite*> m_vPictures;
    stage::Size m_pageSize;
};

/// Veteran or novice: a novice gets the tutorial page.
class CGuideSelect : public CViewBase
{
public:
    static constexpr std::string_view Layout = "21_GuideSelect_1";

    static CGuideSelect* create() { return make<CGuideSelect>(); }

    bool init() override;
    void onBtnVeteranClick();
    void onBtnNoviceClick();

private:
    void empty();
};
