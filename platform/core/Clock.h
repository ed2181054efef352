#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace kit {

// The time as the app sees it. Dates use Unix seconds; timers use a monotonic time in seconds.
class Clock {
 public:
  virtual ~Clock() = default;

  // Unix time with fractions of a second.
  virtual double unixTime() const = 0;
  // Monotonic seconds since an arbitrary start, for timers.
  virtual double monotonic() const = 0;
  // True when time moves only when a test moves it.
  virtual bool isManual() const { return false; }

  std::int64_t unixSeconds() const;

  // The device's time zone (an IANA name such as "Asia/Shanghai"), a setting fed to ICU.
  const std::string& timeZone() const { return timeZone_; }
  void setTimeZone(std::string zone) { timeZone_ = std::move(zone); }

  // The process's clock; the real one unless a test installed another.
  static std::shared_ptr<Clock> current();
  static void setCurrent(std::shared_ptr<Clock> clock);

 private:
  std::string timeZone_ = "Asia/Shanghai";
};

}  // namespace kit
