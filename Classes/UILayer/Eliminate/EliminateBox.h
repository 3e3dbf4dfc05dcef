// The box that ends a knockout game: the place the player took, with its trophy, and for the first three places the
// chips and honour won. A tap outside it or its button closes it.
#pragma once

#include "UILayer/Common/ViewBase.h"

#include <cstdint>
#include <string_view>

class CEliminateBox : public CViewBase
{
public:
    static constexpr std::string_view Layout = "eliminate_result_1";
    /// The places that win a trophy of their own and a prize.
    static constexpr std::int32_t PrizePlaces = 3;
    /// Where the place stands when no prize is shown beside it.
    static constexpr stage::Vec2 LonePlace{476, 258};

    static CEliminateBox* create() { return make<CEliminateBox>(); }

    using CViewBase::init;
    bool init() override;
    void onExit() override;

    void showEliminateBoxInfo(std::int32_t rank, std::int32_t score, std::int32_t honour);

private:
    void close();

    stage::Widget* m_pPanel = nullptr;
};
