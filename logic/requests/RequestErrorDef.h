#pragma once

#include <cstdint>
#include <string>

namespace Brevant::BusinessLogic::Request {

// Error codes of the request contract. The local request layer raises none of them.
struct RequestErrorDef {
    static constexpr std::int32_t ErrCode_DupSkin = 110001001;
    static constexpr std::int32_t ErrCode_ConfNotFound = 110001002;
    static constexpr std::int32_t ErrCode_ItemNotOwn = 110001003;
    static constexpr std::int32_t ErrCode_ItemNotEnough = 110001004;
    static constexpr std::int32_t ErrCode_SkinNotWear = 110001005;
    static constexpr std::int32_t ErrCode_InvalidParams = 110001006;
    static constexpr std::int32_t ErrCode_NotEnoughCoin = 110001007;

    // The code as decimal text.
    static std::string GetErrMsg(std::int32_t code) { return std::to_string(code); }
};

}  // namespace Brevant::BusinessLogic::Request
