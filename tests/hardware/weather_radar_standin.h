#pragma once
// The test's own hold on the host's stand-in radar library: the same loaded
// copy the module's bridge opens by the same absolute path, for its call log
// and the results it gives. Fresh (empty log, default results) on creation.
#include <dlfcn.h>

#include <string>

namespace radar_test {

class StandIn {
public:
    explicit StandIn(const char* path = VELTRA_RADAR_STANDIN_WHOLE) : handle_(dlopen(path, RTLD_NOW | RTLD_LOCAL)) {
        if (handle_) {
            reset_ = reinterpret_cast<void (*)()>(dlsym(handle_, "standinReset"));
            set_ = reinterpret_cast<void (*)(const char*, long)>(dlsym(handle_, "standinSetResult"));
            log_ = reinterpret_cast<int (*)(char*, int)>(dlsym(handle_, "standinLog"));
        }
        reset();
    }
    ~StandIn() {
        reset();
        if (handle_) dlclose(handle_);
    }
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

    bool loaded() const { return reset_ && set_ && log_; }
    void reset() {
        if (reset_) reset_();
    }
    void set(const char* entry, long value) {
        if (set_) set_(entry, value);
    }
    std::string log() const {
        static char text[16384];
        if (!log_) return "(no stand-in)";
        log_(text, sizeof text);
        return text;
    }

private:
    void* handle_;
    void (*reset_)() = nullptr;
    void (*set_)(const char*, long) = nullptr;
    int (*log_)(char*, int) = nullptr;
};

}  // namespace radar_test
