#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace kit {

// One cap on the pixels of all pictures decoded for drawing, in bytes. Each drawing marks its picture's pixels
// as the most recently drawn; past the cap, the least recently drawn are released (they decode again when next
// drawn), which are those no longer on the screen first. Safe from any thread.
class DecodedPictureBudget {
 public:
  // What keeps decoded pixels and can let them go.
  class Holder {
   public:
    virtual ~Holder() = default;
    virtual void releasePixels() = 0;
  };

  static DecodedPictureBudget& shared();

  std::size_t cap() const;
  // Releases down to the new cap at once.
  void setCap(std::size_t bytes);
  std::size_t bytes() const;
  // The most the pixels came to since the last reset.
  std::size_t highWater() const;
  void resetHighWater();

  // The holder's pixels are now bytes (whatever they were), drawn just now; others go past the cap.
  void charge(const std::shared_ptr<Holder>& holder, std::size_t bytes);
  // The holder's pixels were drawn again.
  void use(const Holder* holder);
  // The holder's pixels are gone (released or destroyed).
  void forget(const Holder* holder);

  static constexpr std::size_t kDefaultCap = 64u << 20;

 private:
  struct Entry {
    const Holder* key;
    std::weak_ptr<Holder> holder;
    std::size_t bytes;
  };
  using Entries = std::list<Entry>;  // most recently drawn first

  void removeLocked(Entries::iterator entry);
  // Takes entries off the end past the cap, but never the most recent: what is being drawn stays.
  std::list<std::shared_ptr<Holder>> overCapLocked();
  static void release(std::list<std::shared_ptr<Holder>> holders);

  mutable std::mutex mutex_;
  std::size_t cap_ = kDefaultCap;
  std::size_t bytes_ = 0;
  std::size_t highWater_ = 0;
  Entries entries_;
  std::unordered_map<const Holder*, Entries::iterator> byHolder_;
};

}  // namespace kit
