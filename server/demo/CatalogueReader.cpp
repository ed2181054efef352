/*
 * Converts single catalogue records into values using small field helpers. Absent optional fields
 * take defaults, while required ones go through at(), which throws on a missing key, and json get
 * conversions throw on a wrong type. Each reader method sets its fields in turn, so the first bad
 * field stops the record with its message. Catalogue then prefixes that message with the record's
 * position.
 */
#include "server/demo/CatalogueReader.h"

#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace shop::server::demo {
namespace {

constexpr std::int64_t kDay = 24 * 60 * 60;

std::string text(const kit::Json& record, const char* key, std::string fallback = {}) {
  return record.contains(key) ? record.at(key).get<std::string>() : fallback;
}

std::string requiredText(const kit::Json& record, const char* key) {
  auto value = record.at(key).get<std::string>();
  // Text that is present but empty counts as missing for a required field.
  if (value.empty()) throw std::runtime_error(std::string(key) + " is empty");
  return value;
}

Money money(const kit::Json& record, const char* key) {
  auto value = Money::parse(record.at(key).get<std::string>());
  if (!value) throw std::runtime_error(std::string(key) + " is not an amount");
  return *value;
}

template <typename T>
std::vector<T> list(const kit::Json& record, const char* key) {
  return record.contains(key) ? record.at(key).get<std::vector<T>>() : std::vector<T>{};
}

kit::Rgba colour(const kit::Json& record) {
  auto text = record.at("colour").get<std::string>();
  unsigned r = 0, g = 0, b = 0;
  int used = 0;
  // The size test and %n together reject a short, long or partly read text, such as "#abc" or
  // "#12345z".
  if (text.size() != 7 || std::sscanf(text.c_str(), "#%2x%2x%2x%n", &r, &g, &b, &used) != 3 || used != 7) {
    throw std::runtime_error("colour is not #rrggbb");
  }
  return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b), 255};
}

CatalogueProduct::Kind kind(const std::string& name) {
  if (name == "game") return CatalogueProduct::Kind::Game;
  if (name == "dlc") return CatalogueProduct::Kind::Dlc;
  if (name == "bundle") return CatalogueProduct::Kind::Bundle;
  throw std::runtime_error("kind is not game, dlc or bundle");
}

DemoAccount::State accountState(const std::string& name) {
  if (name == "active") return DemoAccount::State::Active;
  if (name == "locked") return DemoAccount::State::Locked;
  if (name == "unconfirmed") return DemoAccount::State::Unconfirmed;
  throw std::runtime_error("state is not active, locked or unconfirmed");
}

// Midnight UTC of a "YYYY-MM-DD" date.
std::int64_t dayOf(const std::string& date) {
  std::tm day{};
  int used = 0;
  // %n must equal the text's length, so any characters after the day are refused.
  if (std::sscanf(date.c_str(), "%4d-%2d-%2d%n", &day.tm_year, &day.tm_mon, &day.tm_mday, &used) != 3 ||
      used != static_cast<int>(date.size())) {
    throw std::runtime_error("release_date is not YYYY-MM-DD");
  }
  day.tm_year -= 1900;
  // std::tm counts years from 1900 and months from 0, so a month of 3 becomes tm_mon 2.
  day.tm_mon -= 1;
  // timegm reads the fields as UTC, so the result is midnight UTC whatever the server's time zone.
  return static_cast<std::int64_t>(timegm(&day));
}

}  // namespace

CatalogueProduct CatalogueReader::product(const kit::Json& record) const {
  CatalogueProduct product;
  product.id = record.at("id").get<std::int64_t>();
  // A record without a kind is a game.
  product.kind = kind(text(record, "kind", "game"));
  product.title = requiredText(record, "title");
  product.aliasName = text(record, "alias_name");
  product.listPrice = money(record, "list_price");
  // Without sale_price the product sells at list price, so discounted() is false.
  product.salePrice = record.contains("sale_price") ? money(record, "sale_price") : product.listPrice;
  product.releaseDate = releaseDate(record);
  product.summary = text(record, "summary");
  product.tags = list<std::string>(record, "tags");
  product.languages = list<std::string>(record, "languages");
  product.os = list<std::string>(record, "os");
  product.developer = text(record, "developer");
  product.publisher = text(record, "publisher");
  product.pubtype = text(record, "pubtype", "数字版");
  product.filesize = text(record, "filesize");
  product.minAge = text(record, "min_age");
  // value() supplies the default only for an absent key; a present key of the wrong type still
  // throws.
  product.blocked = record.value("blocked", false);
  product.recommend = record.value("recommend", 0);
  product.sales = record.value("sales", 0);
  product.parent = record.value("parent", std::int64_t{0});
  product.contents = list<std::int64_t>(record, "contents");
  // colour has no default, so every product record must carry one.
  product.colour = colour(record);
  return product;
}

CatalogueBanner CatalogueReader::banner(const kit::Json& record) const {
  return {requiredText(record, "url"), colour(record)};
}

CouponOffer CatalogueReader::coupon(const kit::Json& record) const {
  CouponOffer offer;
  offer.code = requiredText(record, "code");
  // A percent of 0, which is also the default, makes the coupon a fixed amount, and amount is then
  // required.
  offer.percent = record.value("percent", 0);
  if (offer.percent < 0 || offer.percent > 100) throw std::runtime_error("percent is not 0 to 100");
  if (offer.percent == 0) offer.amount = money(record, "amount");
  if (record.contains("minimum")) offer.minimum = money(record, "minimum");
  offer.expired = record.value("expired", false);
  return offer;
}

DemoAccount CatalogueReader::account(const kit::Json& record) const {
  DemoAccount account;
  account.id = record.at("id").get<std::int64_t>();
  account.nickName = requiredText(record, "nick_name");
  account.phoneNumber = text(record, "phone_number");
  account.email = text(record, "email");
  account.password = requiredText(record, "password");
  account.state = accountState(text(record, "state", "active"));
  account.owned = list<std::int64_t>(record, "owned");
  account.colour = colour(record);
  // An account needs at least one login name, a phone number or an e-mail address.
  if (account.phoneNumber.empty() && account.email.empty()) throw std::runtime_error("no phone_number nor email");
  return account;
}

std::int64_t CatalogueReader::releaseDate(const kit::Json& record) const {
  // release_in_days takes precedence over release_date and counts from the reader's now. For
  // example, 3 days gives now + 3 x 86400 = now + 259200 seconds, and a negative count gives a
  // past release. With neither key, at() throws.
  if (record.contains("release_in_days")) return now_ + record.at("release_in_days").get<std::int64_t>() * kDay;
  return dayOf(record.at("release_date").get<std::string>());
}

}  // namespace shop::server::demo
