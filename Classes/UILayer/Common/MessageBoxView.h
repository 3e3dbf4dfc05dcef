// A second message box, built as a view on the message dialog's layout: a room server's error with OK and Cancel
// buttons, each with a listener of its own. The caller may hand it a block of bytes that OK passes back.
#pragma once

#include "Data/RoomRecords.h"
#include "UILayer/Common/UIDialog.h"
#include "UILayer/Common/ViewBase.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace stage
{
class Button;
class Label;
}

class CMessageBoxView : public CViewBase
{
public:
    using OkListener = std::function<void(std::span<const std::uint8_t> data)>;
    using CancelListener = std::function<void()>;

    /// The layout it shares with the message dialog.
    static constexpr std::string_view Layout = UIDialog::Layout;

    /// What setButtonState takes; any other value shows both buttons.
    static constexpr std::int32_t OnlyOk = 2;
    static constexpr std::int32_t NoButtons = 3;

    static CMessageBoxView* create() { return make<CMessageBoxView>(); }

    using CViewBase::init;
    bool init() override;
    void onExit() override;

    /// Keeps a copy of the bytes until the view leaves the screen.
    void setBoxData(std::span<const std::uint8_t> data);
    void setMessageBoxString(std::string_view text);
    void setMessageString(const std::string& text);
    void setButtonState(std::int32_t state);
    /// Reads the error's fields and code; the screen stays as it is.
    void setMessageBoxInfo(const CMD_GR_MessageError& error);

    void setOkListener(OkListener listener) { m_okListener = std::move(listener); }
    void setCancelListener(CancelListener listener) { m_cancelListener = std::move(listener); }

    /// The error's fields and its code as setMessageBoxInfo read them.
    const std::vector<std::string>& messageParts() const { return m_vMessageParts; }
    const std::string& messageCode() const { return m_szMessageCode; }

private:
    void onClose();
    void onOk();
    void onCancel();
    void clear();

    stage::Button* m_pClose = nullptr;
    stage::Button* m_pOk = nullptr;
    stage::Button* m_pCancel = nullptr;
    stage::Label* m_pMessage = nullptr;
    std::vector<std::uint8_t> m_vBoxData;
    OkListener m_okListener;
    CancelListener m_cancelListener;
    std::vector<std::string> m_vMessageParts;
    std::string m_szMessageCode;
};
