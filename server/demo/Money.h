#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace shop::server::demo {

// An amount in fen. Prices travel as decimal texts ("68", "19.9", "0.5"), written without trailing zeros.
class Money {
 public:
  constexpr Money() = default;
  static constexpr Money fromFen(std::int64_t fen) { return Money(fen); }
  // Digits with at most two after a point; none for anything else, a sign included.
  static std::optional<Money> parse(std::string_view text);

  std::int64_t fen() const { return fen_; }
  std::string text() const;

  Money percent(int percent) const { return Money(fen_ * percent / 100); }

  friend Money operator+(Money a, Money b) { return Money(a.fen_ + b.fen_); }
  friend Money operator-(Money a, Money b) { return Money(a.fen_ - b.fen_); }
  Money& operator+=(Money other) { return *this = *this + other; }
  friend auto operator<=>(Money, Money) = default;

 private:
  constexpr explicit Money(std::int64_t fen) : fen_(fen) {}

  std::int64_t fen_ = 0;
};

}  // namespace shop::server::demo
