// The activities: a tab for each event that the web services list, and the chosen one's page in the web view.
#pragma once

#include "Platform/PlazaRequest.h"
#include "UILayer/Common/ViewBase.h"

#include <stage/Panel.h>

#include <map>

class ActivityList;

namespace stage
{
class ImageView;
class PageView;
}

/// One activity: a hidden page that keeps the address of the activity's web page.
class CActivityItem : public stage::Panel
{
public:
    static constexpr std::string_view Layout = "activity_item_1";

    static CActivityItem* create();
    bool init();

    void setPageUrl(std::string url) { m_strPageUrl = std::move(url); }
    const std::string& getPageUrl() const { return m_strPageUrl; }

private:
    std::string m_strPageUrl;
};

class CActivityView : public CViewBase, public PlazaRequestDelegate
{
public:
    static constexpr std::string_view Layout = "10_friend_layer";

    static CActivityView* create() { return make<CActivityView>(); }

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onBackKey() override;

    virtual void touchToBack();
    virtual void onClickActivityPage(int tab);
    void didGetActivityList(int popup, ActivityList* list) override;

    void onRequestActivityList();
    void loadActivityListFinish(ActivityList* list);

    /// The first page's address with the player's role name and client id, encoded, in its query.
    static std::string withPlayerQuery(const std::string& address, std::string_view roleName, std::string_view client);

    std::size_t activityCount() const { return m_mapItems.size(); }
    /// The items by tab index + 1.
    const std::map<int, CActivityItem*>& get_m_mpActivityItem() const { return m_mapItems; }

private:
    void showPage(const std::string& address);

    stage::WidgetLayer* m_pLayer = nullptr;
    stage::Widget* m_pWidget = nullptr;
    stage::PageView* m_pPageView = nullptr;
    stage::ImageView* m_pSelect = nullptr;
    std::map<int, CActivityItem*> m_mapItems;
    std::vector<stage::Node*> m_tabs;
    int m_nCount = 0;
    bool m_bAnswered = false;
};
