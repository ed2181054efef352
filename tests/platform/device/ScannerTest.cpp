/*
 * Checks the code-scanning path: a capture session over the default video device drives the
 * current scanner client, and the strings that client recognises reach the metadata output's
 * delegate on a later run-loop turn. The fixture installs a manual-clock run loop and a scripted
 * scanner client as process-wide current objects, and its destructor releases the session before
 * clearing them. build wires the session, input, output types and listener in that order. The
 * desktop subclass swaps in a client that asks for a picture file through a prompter and scans
 * that picture instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ManualClock.h"
#include "platform/core/RunLoop.h"
#include "platform/device/CaptureDevice.h"
#include "platform/device/CaptureSession.h"
#include "platform/device/DesktopScannerClient.h"
#include "platform/device/QueuedPrompter.h"
#include "platform/device/ScriptedScannerClient.h"
#include "platform/image/Image.h"
#include "tests/platform/device/DeviceTest.h"
#include "tests/support/TempFolder.h"

namespace kit {
namespace {

// Each delivery is kept as its own entry, so one batch of two codes can be told apart from two
// batches of one.
class ScanListener : public CaptureMetadataOutputDelegate {
 public:
  void captureOutput_didOutputMetadataObjects_fromConnection(CaptureMetadataOutput&,
                                                             const std::vector<MetadataObject>& objects) override {
    sightings.push_back(objects);
  }
  std::vector<std::vector<MetadataObject>> sightings;
};

class ScannerTest : public ::testing::Test {
 protected:
  // The loop and client are installed before any session exists, so defaultVideoDevice and
  // startRunning consult the scripted client.
  ScannerTest() {
    RunLoop::setMain(loop);
    ScannerClient::setCurrent(client);
  }
  ~ScannerTest() override {
    // The session goes first, while the loop and client it may still reach are installed.
    session.reset();
    ScannerClient::setCurrent(nullptr);
    RunLoop::setMain(nullptr);
  }

  // A session over the default camera whose output looks for the given kinds of code.
  void build(std::vector<std::string> types = {CaptureMetadataOutput::kTypeQr}) {
    session = std::make_shared<CaptureSession>();
    // defaultVideoDevice gives null when the client reports no camera; the session is still built
    // so a test can check that it refuses to start.
    session->addInput(std::make_shared<CaptureDeviceInput>(CaptureDeviceInput{CaptureDevice::defaultVideoDevice()}));
    // The same output object is reused across build calls unless a test replaces it, and each call
    // replaces its list of sought types.
    output->setMetadataObjectTypes(std::move(types));
    output->setMetadataObjectsDelegate(listener);
    session->addOutput(output);
  }

  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
  std::shared_ptr<RunLoop> loop = std::make_shared<RunLoop>(clock);
  std::shared_ptr<ScriptedScannerClient> client = std::make_shared<ScriptedScannerClient>();
  std::shared_ptr<ScanListener> listener = std::make_shared<ScanListener>();
  std::shared_ptr<CaptureMetadataOutput> output = std::make_shared<CaptureMetadataOutput>();
  std::shared_ptr<CaptureSession> session;
};

TEST_F(ScannerTest, ADeviceWithoutCameraHasNoVideoDevice) {
  EXPECT_NE(CaptureDevice::defaultVideoDevice(), nullptr);
  client->setHasCamera(false);
  EXPECT_EQ(CaptureDevice::defaultVideoDevice(), nullptr);
}

TEST_F(ScannerTest, ARunningSessionScansItsRectOfInterestAndHandsCodesOnALaterTurn) {
  build();
  output->setRectOfInterest({0.25, 0.125, 0.5, 0.75});
  session->startRunning();
  // A second start on a running session must not reach the client again, so calls holds exactly
  // one start, with the rect passed as x, y, width, height in the order it was set.
  session->startRunning();
  EXPECT_EQ(client->calls(), std::vector<std::string>{"start(0.25, 0.125, 0.5, 0.75)"});

  // recognise returns true only while a scan runs, and delivery waits for the loop: the listener
  // stays empty until runUntilIdle, then gets both strings as one batch tagged "qr".
  EXPECT_TRUE(client->recognise({"first", "second"}));
  EXPECT_TRUE(listener->sightings.empty());
  loop->runUntilIdle();
  const std::vector<MetadataObject> expected{{"qr", "first"}, {"qr", "second"}};
  EXPECT_EQ(listener->sightings, std::vector<std::vector<MetadataObject>>{expected});
}

TEST_F(ScannerTest, NothingIsHandedOnOnceStoppedOrWhenTheOutputSeeksNoQrCodes) {
  build();
  session->startRunning();
  // A code recognised just before stop is not delivered on the next turn either, since the
  // listener is still empty at the end; after stop, recognise returns false.
  EXPECT_TRUE(client->recognise({"late"}));
  session->stopRunning();
  loop->runUntilIdle();
  EXPECT_FALSE(client->recognise({"after"}));
  EXPECT_EQ(client->calls().back(), "stop");

  // A fresh output drops the types set by the first build, so build({}) yields an output that
  // seeks nothing and the "unsought" string is discarded.
  output = std::make_shared<CaptureMetadataOutput>();
  build({});
  session->startRunning();
  client->recognise({"unsought"});
  loop->runUntilIdle();
  EXPECT_TRUE(listener->sightings.empty());
}

TEST_F(ScannerTest, ASessionWithoutCameraDoesNotStart) {
  client->setHasCamera(false);
  build();
  session->startRunning();
  EXPECT_FALSE(session->isRunning());
  // Without a camera the client sees no start at all, not a start followed by a failure.
  EXPECT_TRUE(client->calls().empty());
}

class DesktopScannerTest : public ScannerTest {
 protected:
  // Runs after the base constructor, so the desktop client replaces the scripted one as current;
  // the base destructor still clears it.
  DesktopScannerTest() { ScannerClient::setCurrent(desktop); }

  // Writes the encoded PNG bytes into the temp folder and returns the path, which is what a person
  // would type as the answer.
  std::string writePng(const std::string& name, const Image& picture) {
    const auto path = folder / name;
    const auto png = picture.encodePng();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png->data()), png->size());
    return path.string();
  }

  shop::testing::TempFolder temp{"scanner"};
  std::filesystem::path folder = temp.path();
  std::shared_ptr<QueuedPrompter> prompter = std::make_shared<QueuedPrompter>();
  std::shared_ptr<DesktopScannerClient> desktop = std::make_shared<DesktopScannerClient>(prompter);
};

TEST_F(DesktopScannerTest, APictureWithoutCodeOrNoPictureAtAllIsAskedForAgain) {
  build();
  session->startRunning();
  // Starting a scan asks exactly one question, on the "qr-camera" topic, that accepts typed text.
  ASSERT_EQ(prompter->pending().size(), 1u);
  EXPECT_EQ(prompter->pending().front().topic, "qr-camera");
  EXPECT_TRUE(prompter->pending().front().takesText);

  std::ofstream(folder / "notes.txt") << "no picture";
  // A blank white picture, a text file and a missing path are each accepted as answers, and each
  // leads to a single fresh question, so the pending count stays at one and nothing is delivered.
  for (const auto& answer : {writePng("white.png", *Image::filled(64, 64, {255, 255, 255, 255})),
                             (folder / "notes.txt").string(), (folder / "missing.png").string()}) {
    SCOPED_TRACE(answer);
    EXPECT_TRUE(prompter->answer(DesktopScannerClient::kTopic, answer));
    EXPECT_EQ(prompter->pending().size(), 1u);
  }
  EXPECT_TRUE(listener->sightings.empty());
}

TEST_F(DesktopScannerTest, AStoppedScanLeavesItsQuestionToTheNextScan) {
  build();
  session->startRunning();
  session->stopRunning();
  session->startRunning();
  // Stopping and restarting reuses the open question rather than stacking a second one.
  EXPECT_EQ(prompter->pending().size(), 1u);
  session->stopRunning();
  // Answering the question left by a stopped scan consumes it without asking again.
  EXPECT_TRUE(prompter->answer(DesktopScannerClient::kTopic, (folder / "missing.png").string()));
  EXPECT_TRUE(prompter->pending().empty());
}

TEST_F(DesktopScannerTest, TheCameraCanBeTakenAway) {
  EXPECT_TRUE(desktop->hasCamera());
  // defaultVideoDevice reads the desktop client's camera flag, so clearing it removes the device.
  desktop->setHasCamera(false);
  EXPECT_EQ(CaptureDevice::defaultVideoDevice(), nullptr);
}

}  // namespace
}  // namespace kit
