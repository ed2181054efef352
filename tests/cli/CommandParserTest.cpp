/*
 * Tests CommandParser::parse, which reads one script line into a Command holding a verb, an
 * optional target, text, the numbers x and y, and the topic and choice of an answer. Blank lines
 * and comment lines give an empty result, and lines it cannot read throw CommandError.
 * answerCommand and textAnswerCommand turn a topic and choice back into the word a script uses, so
 * the two directions are checked against each other.
 */
#include "cli/CommandParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shop::cli {
namespace {

using Kind = Target::Kind;
using Verb = Command::Verb;

// One line of input paired with the Target it must produce; only the fields that matter for that
// kind are set.
struct TargetCase {
  std::string line;
  Target target;
};

TEST(CommandParser, ReadsTheThreeKindsOfTarget) {
  const std::vector<TargetCase> cases{
      {R"(tap "加入购物车")", {.kind = Kind::Text, .text = "加入购物车"}},
      {R"(tap "two words")", {.kind = Kind::Text, .text = "two words"}},
      {R"(tap "12")", {.kind = Kind::Text, .text = "12"}},
      {R"(tap "say \"hi\" \\ bye")", {.kind = Kind::Text, .text = R"(say "hi" \ bye)"}},
      {R"(tap "")", {.kind = Kind::Text, .text = ""}},
      {"tap @buttonLogin", {.kind = Kind::Name, .text = "buttonLogin"}},
      {"  tap\t12  ", {.kind = Kind::Number, .number = 12}},
  };
  for (const auto& c : cases) {
    const auto command = CommandParser::parse(c.line);
    ASSERT_TRUE(command) << c.line;
    EXPECT_EQ(command->verb, Verb::Tap) << c.line;
    EXPECT_EQ(command->target, c.target) << c.line;
  }
}

// Each verb puts its arguments in fixed fields. type reads a target and then text. drag reads a
// target and then x and y, which may be signed decimals such as +2.5. advance and tab put their
// number in x, and shot and open put their word in text.
TEST(CommandParser, ReadsEachCommandsArguments) {
  const auto type = CommandParser::parse(R"(type @fieldUser "138 0000")");
  EXPECT_EQ(type->target, (Target{.kind = Kind::Name, .text = "fieldUser"}));
  EXPECT_EQ(type->text, "138 0000");

  const auto drag = CommandParser::parse("drag 3 -80 +2.5");
  EXPECT_EQ(drag->verb, Verb::Drag);
  EXPECT_EQ(drag->x, -80);
  EXPECT_EQ(drag->y, 2.5);

  EXPECT_EQ(CommandParser::parse("advance 1.5")->x, 1.5);
  EXPECT_EQ(CommandParser::parse("tab 2")->x, 2);
  EXPECT_EQ(CommandParser::parse("shot home")->text, "home");
  const auto open = CommandParser::parse("open UserGuideViewController");
  EXPECT_EQ(open->verb, Verb::Open);
  EXPECT_EQ(open->text, "UserGuideViewController");

  // An expect with only text leaves the target empty, so the text is looked for anywhere on the
  // screen. An expect with @name and text sets both.
  const auto expectText = CommandParser::parse(R"(expect "添加成功")");
  EXPECT_FALSE(expectText->target);
  EXPECT_EQ(expectText->text, "添加成功");
  const auto expectNamed = CommandParser::parse(R"(expect @labelRedDot "1")");
  EXPECT_EQ(expectNamed->target, (Target{.kind = Kind::Name, .text = "labelRedDot"}));
  EXPECT_EQ(expectNamed->text, "1");
}

// Each answer word maps to a topic and a choice, and answerCommand maps them back again. For
// example, "cancel-share" reads as share/cancel, and answerCommand("share", "cancel") gives
// "cancel-share" again. The wechat-pay words are their own choice.
TEST(CommandParser, AnswersGoToTheirStandInsTopic) {
  const std::vector<std::vector<std::string>> cases{{"pay", "wechat-pay", "pay"},
                                                    {"cancel", "wechat-pay", "cancel"},
                                                    {"fail", "wechat-pay", "fail"},
                                                    {"return-by-hand", "wechat-pay", "return-by-hand"},
                                                    {"send", "share", "send"},
                                                    {"cancel-share", "share", "cancel"},
                                                    {"cancel-picture", "photo-picker", "cancel"},
                                                    {"cancel-movie", "movie-picker", "cancel"}};
  for (const auto& c : cases) {
    const auto command = CommandParser::parse(c[0]);
    EXPECT_EQ(command->verb, Verb::Answer) << c[0];
    EXPECT_EQ(command->topic, c[1]) << c[0];
    EXPECT_EQ(command->choice, c[2]) << c[0];
    EXPECT_EQ(CommandParser::answerCommand(c[1], c[2]), c[0]);
  }
}

// The path may be bare, or quoted when it holds spaces; the quotes are removed from the choice. A
// missing path throws, and textAnswerCommand gives the usage line with PATH in place of the path.
TEST(CommandParser, PictureAndMovieAnswerTheirPickersWithAPath) {
  const std::vector<std::vector<std::string>> cases{
      {"picture /tmp/me.png", "photo-picker", "/tmp/me.png"},
      {"picture \"/tmp/my photo.png\"", "photo-picker", "/tmp/my photo.png"},
      {"movie /tmp/clip.mov", "movie-picker", "/tmp/clip.mov"},
      {"movie \"/tmp/my clip.mp4\"", "movie-picker", "/tmp/my clip.mp4"}};
  for (const auto& c : cases) {
    const auto command = CommandParser::parse(c[0]);
    EXPECT_EQ(command->verb, Verb::Answer) << c[0];
    EXPECT_EQ(command->topic, c[1]) << c[0];
    EXPECT_EQ(command->choice, c[2]) << c[0];
  }
  EXPECT_THROW(CommandParser::parse("picture"), CommandError);
  EXPECT_THROW(CommandParser::parse("movie"), CommandError);
  EXPECT_EQ(CommandParser::textAnswerCommand("photo-picker"), "picture PATH");
  EXPECT_EQ(CommandParser::textAnswerCommand("movie-picker"), "movie PATH");
}

// The same two path forms are tried for the photo picker and the QR camera. The expected choice
// depends only on whether the path given was quoted.
TEST(CommandParser, PictureAndScanAnswerThePhotoPickerAndTheQrCameraWithAPath) {
  const std::vector<std::vector<std::string>> cases{{"picture", "photo-picker"}, {"scan", "qr-camera"}};
  for (const auto& c : cases) {
    for (const auto& path : {std::string("/tmp/me.png"), std::string("\"/tmp/my photo.png\"")}) {
      const auto command = CommandParser::parse(c[0] + " " + path);
      EXPECT_EQ(command->verb, Verb::Answer);
      EXPECT_EQ(command->topic, c[1]);
      EXPECT_EQ(command->choice, path.find('"') == std::string::npos ? "/tmp/me.png" : "/tmp/my photo.png");
    }
    EXPECT_THROW(CommandParser::parse(c[0]), CommandError);
    EXPECT_EQ(CommandParser::textAnswerCommand(c[1]), c[0] + " PATH");
  }
}

// no-camera is the only answer here that refuses any argument at all.
TEST(CommandParser, NoCameraTakesNoArgument) {
  EXPECT_EQ(CommandParser::parse("no-camera")->verb, Verb::NoCamera);
  EXPECT_THROW(CommandParser::parse("no-camera now"), CommandError);
}

// The rest of the line is taken as JSON with its trailing space trimmed. It must parse and must be
// an object, so an array and a cut-off object both throw.
TEST(CommandParser, PushTakesTheRestOfTheLineAsAJsonObject) {
  const auto push = CommandParser::parse(R"(push {"title": "新品上架", "url": "/products/1"} )");
  EXPECT_EQ(push->verb, Verb::Push);
  EXPECT_EQ(push->text, R"({"title": "新品上架", "url": "/products/1"})");
  EXPECT_THROW(CommandParser::parse("push [1, 2]"), CommandError);
  EXPECT_THROW(CommandParser::parse("push {\"title\":"), CommandError);
}

// An empty result rather than a throw, so a script can skip these lines and go on; a # after
// leading spaces still marks a comment.
TEST(CommandParser, BlankAndCommentLinesHoldNoCommand) {
  EXPECT_FALSE(CommandParser::parse(""));
  EXPECT_FALSE(CommandParser::parse("   \t"));
  EXPECT_FALSE(CommandParser::parse("  # tap 1"));
}

// Each line breaks one rule: an unknown verb, a missing or extra target, a number below 1, an
// unquoted word, a bare @, an unclosed quote or text after the closing quote, a missing or wrongly
// typed argument, a negative or non-numeric advance, an argument after an answer word, an empty
// shot name, or expect and open given too little or too much.
TEST(CommandParser, RefusesLinesItCannotRead) {
  const std::vector<std::string> lines{"jump",
                                       "tap",
                                       "tap 1 2",
                                       "tap 0",
                                       "tap -3",
                                       "tap word",
                                       "tap @",
                                       R"(tap "open)",
                                       R"(tap "a"b)",
                                       "type @fieldUser",
                                       "tab @x",
                                       R"(tab "2")",
                                       "drag 1 2",
                                       "scroll 1 x 2",
                                       R"(drag 1 "2" 3)",
                                       "advance -1",
                                       "advance soon",
                                       "wait 2",
                                       "pay now",
                                       R"(shot "")",
                                       "expect @labelRedDot",
                                       R"(expect "a" "b")",
                                       R"(expect "a" @b)",
                                       "expect",
                                       "open",
                                       "open A B"};
  for (const auto& line : lines) EXPECT_THROW(CommandParser::parse(line), CommandError) << line;
}

}  // namespace
}  // namespace shop::cli
