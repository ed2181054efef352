/*
 * Keeps a mutex-guarded list of holders ordered by most recent drawing, a map from each holder to
 * its list node, and a running byte total. charge adds or replaces entries and use moves one to
 * the front. Whenever the total passes the cap, entries come off the back, and their still-living
 * holders are told to release after the lock is dropped. Holders are kept as weak pointers, so the
 * budget never keeps one alive.
 */
#include "platform/image/DecodedPictureBudget.h"

#include <algorithm>

namespace kit {

DecodedPictureBudget& DecodedPictureBudget::shared() {
  static DecodedPictureBudget budget;
  return budget;
}

std::size_t DecodedPictureBudget::cap() const {
  std::lock_guard lock(mutex_);
  return cap_;
}

void DecodedPictureBudget::setCap(std::size_t bytes) {
  std::list<std::shared_ptr<Holder>> released;
  {
    std::lock_guard lock(mutex_);
    cap_ = bytes;
    // Lowering the cap releases at once; raising it releases nothing.
    released = overCapLocked();
  }
  release(std::move(released));
}

std::size_t DecodedPictureBudget::bytes() const {
  std::lock_guard lock(mutex_);
  return bytes_;
}

std::size_t DecodedPictureBudget::highWater() const {
  std::lock_guard lock(mutex_);
  return highWater_;
}

void DecodedPictureBudget::resetHighWater() {
  std::lock_guard lock(mutex_);
  highWater_ = bytes_;
}

void DecodedPictureBudget::charge(const std::shared_ptr<Holder>& holder, std::size_t bytes) {
  std::list<std::shared_ptr<Holder>> released;
  {
    std::lock_guard lock(mutex_);
    // Charging again replaces the old entry, so bytes are not counted twice: charging 10 then 30
    // for one holder leaves 30.
    if (auto found = byHolder_.find(holder.get()); found != byHolder_.end()) removeLocked(found->second);
    entries_.push_front({holder.get(), holder, bytes});
    // Keyed by raw pointer so use and forget can find the entry from a plain Holder*.
    byHolder_[holder.get()] = entries_.begin();
    bytes_ += bytes;
    highWater_ = std::max(highWater_, bytes_);
    released = overCapLocked();
  }
  release(std::move(released));
}

void DecodedPictureBudget::use(const Holder* holder) {
  std::lock_guard lock(mutex_);
  if (auto found = byHolder_.find(holder); found != byHolder_.end()) {
    // splice moves the node to the front without invalidating the iterator stored in byHolder_.
    entries_.splice(entries_.begin(), entries_, found->second);
  }
}

void DecodedPictureBudget::forget(const Holder* holder) {
  std::lock_guard lock(mutex_);
  if (auto found = byHolder_.find(holder); found != byHolder_.end()) removeLocked(found->second);
}

void DecodedPictureBudget::removeLocked(Entries::iterator entry) {
  bytes_ -= entry->bytes;
  byHolder_.erase(entry->key);
  entries_.erase(entry);
}

std::list<std::shared_ptr<DecodedPictureBudget::Holder>> DecodedPictureBudget::overCapLocked() {
  std::list<std::shared_ptr<Holder>> released;
  // size > 1 keeps the front entry even when it alone exceeds the cap: a 100 MB picture under a 64
  // MB cap stays charged.
  while (bytes_ > cap_ && entries_.size() > 1) {
    // A holder already destroyed is only dropped from the books; it has nothing to release.
    if (auto holder = entries_.back().holder.lock()) released.push_back(std::move(holder));
    removeLocked(std::prev(entries_.end()));
  }
  return released;
}

// Outside the lock: a holder releasing, or destroyed as the last owner goes, may call back in.
void DecodedPictureBudget::release(std::list<std::shared_ptr<Holder>> holders) {
  for (const auto& holder : holders) holder->releasePixels();
}

}  // namespace kit
