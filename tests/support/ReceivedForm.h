#pragma once

#include <gmock/gmock.h>

#include "server/RecordedRequest.h"

namespace shop::testing {

// A recorded request whose urlencoded form, decoded in the order sent, matches the inner matcher or equals the
// name-value list: EXPECT_THAT(sent[0], ReceivedForm(IsSupersetOf({Pair("captcha", "4821")}))).
MATCHER_P(ReceivedForm, inner, "") {
  return ::testing::ExplainMatchResult(inner, arg.formItems(), result_listener);
}

}  // namespace shop::testing
