// A host that passes every call on to the host it was made over (the
// headless PC), so that a test or a bench can watch the few calls it cares
// about by overriding only those and forwarding the rest through here.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <exception>

#include "platform/emulated/host.h"

class ForwardingHost : public Host {
public:
    explicit ForwardingHost(Host& inner = host()) : inner_(inner) {}

    void present(Machine& pc) override { inner_.present(pc); }
    void pass_time(Machine& pc, uint32_t milliseconds) override { inner_.pass_time(pc, milliseconds); }
    void pass_busy_time(Machine& pc, uint32_t milliseconds) override {
        inner_.pass_busy_time(pc, milliseconds);
    }
    void wait_for_input(Machine& pc) override { inner_.wait_for_input(pc); }
    void poll_input(Machine& pc) override { inner_.poll_input(pc); }
    void speaker(Machine& pc, uint16_t hertz) override { inner_.speaker(pc, hertz); }
    void mode_set(Machine& pc) override { inner_.mode_set(pc); }
    uint32_t calendar_seconds() override { return inner_.calendar_seconds(); }
    [[noreturn]] void end_program(Machine& pc, uint8_t code) override {
        inner_.end_program(pc, code);
        std::abort();  // the inner host ends the program (or the run) itself
    }

    Host& inner() { return inner_; }

    // Runs a piece of the game on this host and then gives the services back
    // to the inner one; true when the piece returned by itself rather than
    // running out of keys or time.
    bool run(void (*piece)()) {
        set_host(this);
        bool returned = true;
        try {
            piece();
        } catch (const std::exception&) {
            returned = false;
        }
        set_host(&inner_);
        return returned;
    }

private:
    Host& inner_;
};
