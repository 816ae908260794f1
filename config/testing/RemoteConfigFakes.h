/*
 * Replaces the channel, game version and item lookups with answers held in memory, so that
 * RemoteConfig can be tested without a real build. Tests may change the public fields or add
 * records to steer those answers.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "config/IGameVersion.h"
#include "definitions/channel/IChannelInfo.h"
#include "framework/config/IConfigGetter.h"

namespace Brevant::Config::Testing {

class FakeChannelInfo : public IChannelInfo {
public:
    std::string name = "HuaWei";
    Defined::ChannelId id = Defined::ChannelId::HuaWei;
    std::string GetChannelName() override { return name; }
    Defined::ChannelId GetChannelId() override { return id; }
    std::string GetVersion() override { return "1.0.0"; }
    // The argument is a set of bits: one bit shared with the current id is enough.
    bool IsValidChannel(Defined::ChannelId mask) override { return Defined::SharesBit(mask, id); }
};

class FakeGameVersion : public Defined::Interfaces::IGameVersion {
public:
    std::string version = "1.0.0";
    std::string Version() const override { return version; }
};

// Config records by id: the coins (108001002) and batteries (108002001) exist.
class FakeConfigGetter : public TK::Interface::IConfigGetter {
public:
    FakeConfigGetter() {
        Add(108001002, "金币");
        Add(108002001, "电池");
    }
    // Adding an id again replaces its record and destroys the old one, so pointers handed out for
    // it earlier become invalid.
    void Add(std::int32_t id, std::string name) {
        auto config = std::make_unique<TK::GameBase::BaseConfig>();
        config->Id = id;
        config->Name = std::move(name);
        configs_[id] = std::move(config);
    }
    // Returns null for an unknown id. The fake keeps ownership of the record.
    const TK::GameBase::BaseConfig* GetBaseConfig(std::int32_t itemId) const override {
        auto it = configs_.find(itemId);
        return it == configs_.end() ? nullptr : it->second.get();
    }

private:
    // Holding records by unique_ptr keeps their addresses stable while others are added.
    std::map<std::int32_t, std::unique_ptr<TK::GameBase::BaseConfig>> configs_;
};

// The text of a fixture under content/testdata/remote/.
std::string ReadRemoteFixture(const std::string& name);

}  // namespace Brevant::Config::Testing
