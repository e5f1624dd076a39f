// SPDX-License-Identifier: GPL-2.0-or-later
// A host that lets a test look at the machine every time the program waits
// (to see the screen while a message shows, say), then lets the host it
// stands in front of go on as usual.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "pc/host.h"

namespace test_support {

class WatchingHost : public pc::Host {
public:
    // Installs itself in front of inner until it is destroyed.
    WatchingHost(pc::Host* inner, std::function<void()> look) : inner_(inner), look_(std::move(look)) {
        pc::set_host(this);
    }
    ~WatchingHost() override { pc::set_host(inner_); }
    void pump(pc::WaitReason why) override {
        look_();
        inner_->pump(why);
    }
    uint64_t time_of_day_ms() override { return inner_->time_of_day_ms(); }
    uint64_t stamp_hundredths() override { return inner_->stamp_hundredths(); }
    void finish(int exit_code) override { inner_->finish(exit_code); }
    bool set_file_attributes(const std::string& host_path, uint16_t attributes) override {
        return inner_->set_file_attributes(host_path, attributes);
    }
    bool launcher(const pc::LauncherPlace& place, const char* name, const char* program, pc::Launcher* out) override {
        return inner_->launcher(place, name, program, out);
    }

private:
    pc::Host* inner_;
    std::function<void()> look_;
};

}  // namespace test_support
