// One ad of a kind from the engine's SDK, as both ad controllers keep it: made and loading on
// request, its events answered by the controller, shown when loaded, and its failures to load or
// show counted so that reloading stops once `failuresAllowed` have failed since the controller
// last counted a success. An ad made by an SDK that is not the current engine's (replaced, or
// gone with its engine) counts as none.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "platform/services/AdsSdk.h"

namespace qf {

class AdSlot {
public:
    explicit AdSlot(AdKind kind) : kind_(kind) {}

    std::int32_t failures = 0;
    std::int32_t failuresAllowed = 7;

    using Handler = std::pair<AdEvent, std::function<void()>>;
    // A fresh ad of unit `unitId` from the current engine's SDK, loading, each handler answering
    // its event; nothing without an engine.
    void load(const std::string& unitId, std::initializer_list<Handler> handlers);
    // The ad, or nullptr (none made, or its SDK is not the current engine's).
    AdUnit* current() const;
    bool loaded() const;
    void show();
    // Counts a failure; true while reloading is still allowed.
    bool countFailure() { return ++failures < failuresAllowed; }
    bool mayReload() const { return failures < failuresAllowed; }

private:
    AdKind kind_;
    std::shared_ptr<AdUnit> ad_;
    AdsSdk* sdk_ = nullptr;
};

}  // namespace qf
