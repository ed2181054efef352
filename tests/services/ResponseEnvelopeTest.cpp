/*
 * Checks how NetWorkHelper::parseResponse and NetWorkHelper::parseQiNiuResponse judge a raw reply
 * body and which callback they fire. Each case goes through judge, which wires a new
 * CallbackRecorder's callbacks into the parser and returns the recorder, so the test can read the
 * events, data, envelope and failures it captured. In the cases below, envelope replies succeed on
 * status "success" and fail on any other status, with a message taken from a field error in data
 * or from the top-level message. Bodies that are absent, not JSON, not an object, or have no
 * status fail with the fixed data-error text and no reply. Upload replies succeed when dest_url is
 * non-empty text.
 */
#include <gtest/gtest.h>

#include "services/NetWorkHelper.h"
#include "tests/services/CallbackRecorder.h"

namespace shop {
namespace {

using testing::CallbackRecorder;

// Copies the characters of text byte for byte into a kit::Bytes, so multi-byte UTF-8 literals
// reach the parser unchanged.
kit::Bytes bytes(std::string_view text) {
  return kit::Bytes(text.begin(), text.end());
}

using Judge = std::optional<kit::Json> (*)(const std::optional<kit::Bytes>&, const NetCallbacks::SuccessFn&,
                                           const NetCallbacks::FailureFn&);

// Runs one parser over body with a new recorder's callbacks and hands the recorder back. The
// parser's return value is dropped here; ResultSaysHowTheReplyWasJudged checks it directly. The
// default is parseResponse, and judgeUpload passes parseQiNiuResponse instead.
std::shared_ptr<CallbackRecorder> judge(const std::optional<kit::Bytes>& body,
                                        Judge judging = &NetWorkHelper::parseResponse) {
  auto recorder = std::make_shared<CallbackRecorder>();
  NetCallbacks cb = CallbackRecorder::callbacks(recorder);
  judging(body, cb.successFn, cb.failureFn);
  return recorder;
}

// A success with no data field still fires the success callback once, with absent data, while the
// envelope is the whole parsed reply.
TEST(ResponseEnvelope, SuccessWithoutDataGivesAbsentDataAndTheEnvelope) {
  auto recorder = judge(bytes(R"({"status": "success", "message": "ok"})"));
  EXPECT_EQ(recorder->events, std::vector<std::string>{"success"});
  EXPECT_EQ(recorder->data, std::nullopt);
  EXPECT_EQ(recorder->envelope, (kit::Json{{"status", "success"}, {"message", "ok"}}));
}

// The data value is handed over as parsed, whatever its type; here it is an array mixing a number
// and an object.
TEST(ResponseEnvelope, SuccessHandsOverData) {
  auto recorder = judge(bytes(R"({"status": "success", "data": [1, {"id": 2}]})"));
  EXPECT_EQ(recorder->data, kit::Json::parse(R"([1, {"id": 2}])"));
}

// One failing reply. name labels the SCOPED_TRACE, body is the raw JSON text, and message is the
// text the failure callback must receive, absent where none is expected.
struct FailureCase {
  const char* name;
  const char* body;
  std::optional<std::string> message;
};

// For status fail with an object in data, the field's value decides the message. A list gives its
// first element, text gives itself, a number gives its digits, and an object gives a multi-line
// described form (the same text StringToolsTest feeds to FieldErrorText). An empty list gives no
// message at all. A null value, a list led by null, or a data that is null, a list, empty or
// missing falls back to the top-level message. Any other status uses the top-level message
// directly.
TEST(ResponseEnvelope, FailuresGiveTheirMessageAndTheEnvelope) {
  const std::vector<FailureCase> cases = {
      {"field with a list", R"({"status":"fail","data":{"login_name":["已被使用","太短"]},"message":"m"})", "已被使用"},
      {"field with text", R"({"status":"fail","data":{"captcha":"验证码错误"},"message":"m"})", "验证码错误"},
      {"field with a number", R"({"status":"fail","data":{"code":601},"message":"m"})", "601"},
      {"field with an object",
       R"({"status":"fail","data":{"phone_number":{"message":"已被使用","human_name":"手机号"}},"message":"m"})",
       "{\n    \"human_name\" = \"\\U624b\\U673a\\U53f7\";\n    message = \"\\U5df2\\U88ab\\U4f7f\\U7528\";\n}"},
      {"field with an empty list", R"({"status":"fail","data":{"a":[]},"message":"m"})", std::nullopt},
      {"field with null", R"({"status":"fail","data":{"a":null},"message":"请重试"})", "请重试"},
      {"field with a list led by null", R"({"status":"fail","data":{"a":[null,"x"]},"message":"请重试"})", "请重试"},
      {"data null", R"({"status":"fail","data":null,"message":"请重试"})", "请重试"},
      {"data a list", R"({"status":"fail","data":["x"],"message":"请重试"})", "请重试"},
      {"data empty", R"({"status":"fail","data":{},"message":"请重试"})", "请重试"},
      {"data missing", R"({"status":"fail","message":"请重试"})", "请重试"},
      {"other status", R"({"status":"error","data":{"a":"x"},"message":"服务器维护"})", "服务器维护"},
      {"other status without message", R"({"status":"error"})", std::nullopt},
      {"status not text", R"({"status":1,"message":"m"})", "m"},
  };
  // Every case must fire exactly one failure and no success, with no error, the expected message,
  // and a reply equal to the body parsed again. The ASSERT ends the whole test before failures[0]
  // is read if no failure was recorded.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto recorder = judge(bytes(c.body));
    ASSERT_EQ(recorder->events, std::vector<std::string>{"failure"});
    const auto& failure = recorder->failures[0];
    EXPECT_EQ(failure.error, std::nullopt);
    EXPECT_EQ(failure.message, c.message);
    EXPECT_EQ(failure.reply, kit::Json::parse(c.body));
  }
}

// Absent, empty, non-JSON, array and status-less bodies each give one failure with the fixed
// data-error text and no reply.
TEST(ResponseEnvelope, UnusableBodiesGiveTheDataErrorWithoutEnvelope) {
  for (const std::optional<kit::Bytes>& body :
       {std::optional<kit::Bytes>{}, std::optional(bytes("")), std::optional(bytes("<html>")),
        std::optional(bytes("[1,2]")), std::optional(bytes(R"({"data":{}})"))}) {
    auto recorder = judge(body);
    ASSERT_EQ(recorder->failures.size(), 1u);
    EXPECT_EQ(recorder->failures[0].message, "网络通信错误，数据异常");
    EXPECT_EQ(recorder->failures[0].reply, std::nullopt);
  }
}

// The return value carries the verdict: the envelope on success, an empty object when a parsed
// reply fails, and absent when the body is unusable. These calls pass null callbacks and still
// expect a result.
TEST(ResponseEnvelope, ResultSaysHowTheReplyWasJudged) {
  EXPECT_EQ(NetWorkHelper::parseResponse(bytes(R"({"status":"success"})"), nullptr, nullptr),
            kit::Json({{"status", "success"}}));
  EXPECT_EQ(NetWorkHelper::parseResponse(bytes(R"({"status":"fail"})"), nullptr, nullptr), kit::Json::object());
  EXPECT_EQ(NetWorkHelper::parseResponse(bytes("x"), nullptr, nullptr), std::nullopt);
}

// Wraps 1 in depth nested objects; for example, depth 2 builds {"a":{"a":1}}.
std::string nestedObject(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += R"({"a":)";
  text += "1";
  text.append(depth, '}');
  return text;
}

// A 200-deep field error still yields the described-object form at its start, but the text is cut
// before the innermost value, so "= 1;" never appears.
TEST(ResponseEnvelope, DeepFieldErrorIsCutShortInItsTextForm) {
  auto recorder = judge(bytes(R"({"status":"fail","data":{"f":)" + nestedObject(200) + R"(},"message":"m"})"));
  ASSERT_EQ(recorder->failures.size(), 1u);
  ASSERT_TRUE(recorder->failures[0].message);
  EXPECT_TRUE(recorder->failures[0].message->starts_with("{\n    a =     {"));
  EXPECT_EQ(recorder->failures[0].message->find("= 1;"), std::string::npos);
}

// With 100000 levels of nesting, the reply must end as the data-error failure, not a stack
// overflow. Brackets and braces inside a JSON string do not count as nesting, so the second reply
// parses and succeeds.
TEST(ResponseEnvelope, ReplyNestedBeyondReasonIsUnusableRatherThanAStackOverflow) {
  auto recorder = judge(bytes(R"({"status":"fail","data":{"f":)" + nestedObject(100000) + R"(},"message":"m"})"));
  EXPECT_EQ(recorder->messages(), std::vector<std::string>{"网络通信错误，数据异常"});
  auto quoted = judge(bytes(R"({"status":"success","data":"[[[[[[\"{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{"})"));
  EXPECT_EQ(quoted->events, std::vector<std::string>{"success"});
}

// Same as judge, but runs the upload parser.
std::shared_ptr<CallbackRecorder> judgeUpload(const std::optional<kit::Bytes>& body) {
  return judge(body, &NetWorkHelper::parseQiNiuResponse);
}

// Success requires dest_url to be non-empty text, and then data and envelope are the same whole
// reply. Empty, null, numeric or missing dest_url fails with the upload-failed text and the parsed
// reply.
TEST(UploadReply, DestUrlCountsOnlyAsNonEmptyText) {
  auto stored = judgeUpload(bytes(R"({"dest_url":"http://img/a.jpg","key":"a"})"));
  EXPECT_EQ(stored->events, std::vector<std::string>{"success"});
  EXPECT_EQ(stored->data, stored->envelope);
  EXPECT_EQ(stored->data, kit::Json::parse(R"({"dest_url":"http://img/a.jpg","key":"a"})"));
  for (const char* body : {R"({"dest_url":""})", R"({"dest_url":null})", R"({"dest_url":7})", R"({"error":"x"})"}) {
    auto refused = judgeUpload(bytes(body));
    ASSERT_EQ(refused->events, std::vector<std::string>{"failure"}) << body;
    EXPECT_EQ(refused->failures[0].message, "上传失败");
    EXPECT_EQ(refused->failures[0].reply, kit::Json::parse(body));
  }
}

// A body that is not JSON gives the upload-failed text with no reply, but an absent body gives the
// general data-error text instead.
TEST(UploadReply, UndecodableOrMissingBodies) {
  auto garbled = judgeUpload(bytes("<html>"));
  EXPECT_EQ(garbled->messages(), std::vector<std::string>{"上传失败"});
  EXPECT_EQ(garbled->failures[0].reply, std::nullopt);
  EXPECT_EQ(judgeUpload(std::nullopt)->messages(), std::vector<std::string>{"网络通信错误，数据异常"});
}

}  // namespace
}  // namespace shop
