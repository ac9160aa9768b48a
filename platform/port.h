// One kind of seam: the engine reaches the windows, the charts and the
// platform's services through small interfaces, each with a default
// implementation that is in place until something is installed. Installing
// nullptr puts the default back, so the accessor never gives null. A port
// can be constant-initialised, so that an inline accessor may read it
// without a guard for its first use.
#pragma once

namespace platform {

template <class Interface>
class Port {
public:
    explicit constexpr Port(Interface &fallback) : fallback_(fallback), current_(&fallback) {}
    Port(const Port &) = delete;
    Port &operator=(const Port &) = delete;

    void install(Interface *impl) { current_ = impl ? impl : &fallback_; }
    Interface &get() const { return *current_; }
    Interface &fallback() const { return fallback_; }

private:
    Interface &fallback_;
    Interface *current_;
};

} // namespace platform
