// The VST2 entry under a hostile or merely busy host: malformed events, calls
// after close, absurd block sizes, a failure inside a call, several threads
// at once; and the events of one block handed over in one call.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <climits>
#include <cstring>
#include <stdexcept>
#include <thread>
#include <vector>

#include "framework/vst2/IPlugVST2.h"
#include "framework/vst2/vst2_abi.h"

namespace {

// An editor that keeps what the plug-in hands it.
class RecordingView : public IEditorView {
 public:
  // The window and key methods are fixed stubs. Only SetControlValueFromDelegate and DeliverMidi
  // keep what they receive. Its value array has three entries, matching EchoPlugin's three
  // parameters.
  IGraphics* AsGraphics() override { return nullptr; }
  bool OpenEditorWindow(void*, const fwk::ResourceTable*) override { return true; }
  int EditorWindowWidth() const override { return 10; }
  int EditorWindowHeight() const override { return 10; }
  bool DrawFrame() override { return true; }
  void OnHostIdle() override {}
  bool OnHostKey(bool, const EditorKey&) override { return false; }
  void SetControlValueFromDelegate(int idx, double normalized) override { value[std::size_t(idx)] = normalized; }
  void DeliverMidi(const IMidiMsg& msg) override { midi.push_back(msg); }
  void DeliverControlMsg(int, int, int, const void*) override {}

  std::vector<IMidiMsg> midi;
  // -1 marks a value never set, since it lies outside the normalised range.
  std::array<double, 3> value{-1.0, -1.0, -1.0};
};

// Passes every received message straight back to the host and keeps what
// reached its switchboard; its editor keeps what reached the editor side.
class EchoPlugin : public IPlugVST2 {
 public:
  static Config MakeConfig() {
    Config c;
    c.nParams = 3;
    c.pluginName = "Echo";
    c.uniqueID = 0x4563686F;
    return c;
  }
  explicit EchoPlugin(const InstanceInfo& info) : IPlugVST2(info, MakeConfig()) {
    for (int i = 0; i < 3; ++i) GetParam(i)->InitDouble("P", 0.0, 0.0, 1.0, 0.001);
    // The editor is created through this factory, and a raw pointer is kept in view so tests can
    // read what it received.
    mMakeGraphicsFunc = [this] { return view = new RecordingView(); };
  }
  // Each message that passes is recorded and sent back out. So one accepted host event shows up in
  // switchboard, in the editor after a timer tick, and in one host call.
  void ProcessMidiMsg(const IMidiMsg& msg) override {
    switchboard.push_back(msg);
    SendMidiMsg(msg);
  }
  // At each block's start, after the editor's messages: `group` as one group.
  void DrainMidiFromEditor() override {
    IPlugVST2::DrainMidiFromEditor();
    // The whole group goes in one SendMidiMsgs call, after the base class has drained the editor's
    // messages.
    SendMidiMsgs(group.data(), static_cast<int>(group.size()));
  }
  void OnParamChange(int idx) override {
    // Throwing here lets a test see whether the entry point stops the exception at the host
    // boundary.
    if (throwOnChange) throw std::runtime_error("failure inside a host call");
    static_cast<void>(idx);
  }

  std::vector<IMidiMsg> switchboard;
  std::vector<IMidiMsg> group;
  RecordingView* view = nullptr;
  bool throwOnChange = false;
};

// A host that keeps every audioMasterProcessEvents call apart.
struct Host {
  // Static storage, because the callback is a plain function pointer with no context. SetUp clears
  // it before each test.
  static std::vector<std::vector<IMidiMsg>>& Calls() {
    static std::vector<std::vector<IMidiMsg>> calls;
    return calls;
  }
  // Answers the version query with 2400. It records each audioMasterProcessEvents call as one list
  // of messages and returns 1.
  static intptr_t Callback(vst2::AEffect*, int32_t opcode, int32_t, intptr_t, void* ptr, float) {
    if (opcode == vst2::audioMasterVersion) return 2400;
    if (opcode != vst2::audioMasterProcessEvents || !ptr) return 0;
    const auto* list = static_cast<const vst2::Events*>(ptr);
    // The slot array is reached by byte offset instead of the declared member, because numEvents
    // can exceed the member's declared length.
    const auto* slots =
        reinterpret_cast<const vst2::Event* const*>(static_cast<const char*>(ptr) + offsetof(vst2::Events, events));
    std::vector<IMidiMsg> call;
    for (int32_t i = 0; i < list->numEvents; ++i) {
      // Every slot is read as a MidiEvent, since only MIDI reaches the host in these tests.
      const auto* me = reinterpret_cast<const vst2::MidiEvent*>(slots[i]);
      call.emplace_back(me->deltaFrames, static_cast<uint8_t>(me->midiData[0]), static_cast<uint8_t>(me->midiData[1]),
                        static_cast<uint8_t>(me->midiData[2]));
    }
    Calls().push_back(call);
    return 1;
  }
};

class HostFaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Host::Calls().clear();
    // Opening the editor with no parent window runs mMakeGraphicsFunc, so plug.view exists before
    // any test runs.
    ASSERT_NE(plug.OpenEditor(nullptr), nullptr);
  }
  void TearDown() override {
    // A test that closes the plug-in itself sets e to null, so it is not closed twice.
    if (e) e->dispatcher(e, vst2::effClose, 0, 0, nullptr, 0.f);
  }
  void Process(int frames = 64) {
    // The buffers hold 8192 frames, so frames must not exceed that. No inputs are passed.
    float l[8192], r[8192];
    float* outs[2] = {l, r};
    e->processReplacing(e, nullptr, outs, frames);
  }
  intptr_t Deliver(std::vector<vst2::MidiEvent>& events) {
    // Room for the header plus one pointer per event, plus 16 spare bytes, so any count fits. The
    // slots point into the caller's vector, which must stay alive during the call.
    std::vector<unsigned char> bytes(offsetof(vst2::Events, events) + events.size() * sizeof(vst2::Event*) + 16);
    auto* list = reinterpret_cast<vst2::Events*>(bytes.data());
    list->numEvents = static_cast<int32_t>(events.size());
    auto** slots = reinterpret_cast<vst2::Event**>(bytes.data() + offsetof(vst2::Events, events));
    for (std::size_t i = 0; i < events.size(); ++i) slots[i] = reinterpret_cast<vst2::Event*>(&events[i]);
    return e->dispatcher(e, vst2::effProcessEvents, 0, 0, list, 0.f);
  }
  // Defaults to a well-formed 32-byte MIDI event. The size and type arguments let cases build
  // wrong ones.
  static vst2::MidiEvent Event(int32_t delta, uint8_t s, uint8_t d1, uint8_t d2, int32_t size = 32,
                               int32_t type = vst2::kEventTypeMidi) {
    vst2::MidiEvent ev{};
    ev.type = type;
    ev.byteSize = size;
    ev.deltaFrames = delta;
    ev.midiData[0] = static_cast<char>(s);
    ev.midiData[1] = static_cast<char>(d1);
    ev.midiData[2] = static_cast<char>(d2);
    return ev;
  }

  // Created with Host::Callback as the host callback. plug, declared after e, is reached through
  // e->object.
  vst2::AEffect* e = static_cast<vst2::AEffect*>(MakeVST2Plugin<EchoPlugin>(reinterpret_cast<void*>(&Host::Callback)));
  EchoPlugin& plug = *static_cast<EchoPlugin*>(static_cast<IPlugVST2*>(e->object));
};

struct EventCase {
  const char* what;
  vst2::MidiEvent ev;
  bool passes;
};

TEST_F(HostFaultsTest, EventsAreCheckedBeforeUse) {
  // A data byte of 0x80 or above is refused only when the status uses that byte: program change
  // and channel pressure ignore their second byte, and clock ignores both. A byteSize of 24 passes
  // and 20 fails, so a size that leaves out type and size is accepted. Any negative delta fails.
  const EventCase cases[] = {
      {"note on", Event(3, 0x90, 60, 100), true},
      {"size counted without type and size", Event(0, 0x80, 60, 0, 24), true},
      {"program change: the unused byte is not looked at", Event(0, 0xC5, 7, 0xFF), true},
      {"channel pressure: the same", Event(0, 0xD0, 7, 0x90), true},
      {"clock", Event(0, 0xF8, 0xFF, 0xFF), true},
      {"song position", Event(0, 0xF2, 1, 2), true},
      {"status byte as velocity", Event(0, 0x80, 0x00, 0xFF), false},
      {"status byte as note", Event(0, 0x90, 0x80, 0x40), false},
      {"status byte as controller value", Event(0, 0xB0, 7, 0xB0), false},
      {"no status byte", Event(0, 0x3C, 0x40, 0), false},
      {"system exclusive start in a short event", Event(0, 0xF0, 1, 2), false},
      {"undefined system status", Event(0, 0xF4, 0, 0), false},
      {"song select with a status byte as data", Event(0, 0xF3, 0x80, 0), false},
      {"delta -2", Event(-2, 0xB0, 74, 5), false},
      {"delta before the block", Event(INT_MIN, 0x90, 60, 1), false},
      {"size 0", Event(0, 0x90, 60, 1, 0), false},
      {"size too small for the bytes", Event(0, 0x90, 60, 1, 20), false},
      {"negative size", Event(0, 0x90, 60, 1, -32), false},
      {"system exclusive type", Event(0, 0x90, 60, 1, 32, vst2::kEventTypeSysEx), false},
      {"unknown type", Event(0, 0x90, 60, 1, 32, 77), false},
  };
  for (const EventCase& c : cases) {
    SCOPED_TRACE(c.what);
    plug.switchboard.clear();
    plug.view->midi.clear();
    Host::Calls().clear();
    std::vector<vst2::MidiEvent> one{c.ev};
    Deliver(one);
    // One block sends the event back to the host, and the timer tick carries it to the editor.
    Process();
    plug.OnTimer();
    const std::size_t n = c.passes ? 1 : 0;
    EXPECT_EQ(plug.switchboard.size(), n);
    EXPECT_EQ(plug.view->midi.size(), n);
    EXPECT_EQ(Host::Calls().size(), n);
    if (c.passes && !plug.switchboard.empty()) {
      EXPECT_FALSE(plug.switchboard[0].IsOwn()) << "a host event is never the plug-in's own";
    }
  }
}

TEST_F(HostFaultsTest, OneBlockMakesOneCallInTimeOrder) {
  std::vector<vst2::MidiEvent> first, second;
  // Host note-ons at deltas 30, 5 and 12, then host note-offs at 5, 0 and 40, in two separate
  // deliveries.
  for (int d : {30, 5, 12}) first.push_back(Event(d, 0x90, static_cast<uint8_t>(d), 1));
  for (int d : {5, 0, 40}) second.push_back(Event(d, 0x80, static_cast<uint8_t>(d), 0));
  Deliver(first);
  Deliver(second);
  plug.SendMidiMsgFromUI(IMidiMsg(-2, 0xB0, 7, 100));  // the editor's own, drained at the block's start
  EXPECT_TRUE(Host::Calls().empty()) << "nothing before the block";
  // All seven messages go out in one host call for the block. They are sorted by delta, and
  // messages with the same delta keep their arrival order. So at delta 0 the host's note-off comes
  // before the editor's controller, which lands at delta 0.
  Process();
  ASSERT_EQ(Host::Calls().size(), 1u);
  // By delta; of one delta, in the order they were made.
  const std::vector<std::array<int, 3>> want = {{0, 0x80, 0},   {0, 0xB0, 7},   {5, 0x90, 5},  {5, 0x80, 5},
                                                {12, 0x90, 12}, {30, 0x90, 30}, {40, 0x80, 40}};
  std::vector<std::array<int, 3>> got;
  for (const IMidiMsg& m : Host::Calls()[0]) got.push_back({m.mOffset, m.mStatus, m.mData1});
  EXPECT_EQ(got, want);
  Process();
  EXPECT_EQ(Host::Calls().size(), 1u) << "an empty block makes no call";
}

// More events than one call holds: every one reaches the host, inside the
// block, and the calls follow each other in time. The buffer fills while the
// host delivers, before the block's length is known: the announced block
// size bounds it, and so does the last block, for a host whose blocks are
// shorter than it announced.
TEST_F(HostFaultsTest, AFullEventBufferGoesOutEarlyAndLosesNothing) {
  struct Case {
    int announced, previous, frames;
  };
  for (const Case c : {Case{512, 0, 512}, Case{1024, 256, 256}, Case{256, 64, 64}}) {
    SCOPED_TRACE(testing::Message() << "block of " << c.frames << ", announced " << c.announced);
    e->dispatcher(e, vst2::effSetBlockSize, 0, c.announced, nullptr, 0.f);
    // A shorter block run first sets the length that bounds how much the next block buffers, below
    // the announced size.
    if (c.previous > 0) Process(c.previous);
    Host::Calls().clear();
    std::vector<vst2::MidiEvent> many;
    // 3000 notes with deltas from 0 to 699, many of them past the block. Note number i % 128 gives
    // 24 copies of notes 0 to 55 and 23 of the rest.
    for (int i = 0; i < 3000; ++i) many.push_back(Event((i * 7919) % 700, 0x90, static_cast<uint8_t>(i % 128), 1));
    Deliver(many);
    Process(c.frames);
    ASSERT_GT(Host::Calls().size(), 1u);
    std::array<int, 128> notes{};
    int last = 0;
    for (const auto& call : Host::Calls()) {
      // 3000 events need several calls, and none may exceed kOutEventCapacity. Offsets never go
      // down across calls.
      EXPECT_LE(call.size(), std::size_t(IPlugVST2::kOutEventCapacity));
      for (const IMidiMsg& m : call) {
        EXPECT_GE(m.mOffset, last);
        last = m.mOffset;
        ++notes[m.mData1];
      }
    }
    EXPECT_EQ(last, c.frames - 1) << "late notes on the block's last frame, none past it";
    for (int n = 0; n < 128; ++n) EXPECT_EQ(notes[std::size_t(n)], 3000 / 128 + (n < 3000 % 128 ? 1 : 0)) << n;
  }
}

// A buffer that fills with the block's own messages hands over those at the
// block's start and keeps the later notes: every own message stays at delta 0.
TEST_F(HostFaultsTest, AFullBufferHandsOverWhatLaterEventsCannotPrecede) {
  std::vector<vst2::MidiEvent> notes;
  // Ten host note-ons at delta 40 and 300 editor controllers. Each controller carries i % 128 as
  // its value, so the order they were made in can be checked.
  for (int i = 0; i < 10; ++i) notes.push_back(Event(40, 0x90, static_cast<uint8_t>(i), 1));
  Deliver(notes);
  for (int i = 0; i < 300; ++i) plug.SendMidiMsgFromUI(IMidiMsg(-2, 0xB0, 7, static_cast<uint8_t>(i % 128)));
  Process();
  // The buffer fills, so two calls go out. Every editor message stays at delta 0 in the order
  // made, and the notes stay at 40.
  ASSERT_EQ(Host::Calls().size(), 2u);
  int own = 0, late = 0, last = 0;
  for (const auto& call : Host::Calls())
    for (const IMidiMsg& m : call) {
      EXPECT_GE(m.mOffset, last);
      last = m.mOffset;
      if (m.mStatus == 0xB0) {
        EXPECT_EQ(m.mOffset, 0);
        EXPECT_EQ(m.mData2, own++ % 128) << "in the order they were made";
      } else {
        EXPECT_EQ(m.mOffset, 40);
        ++late;
      }
    }
  EXPECT_EQ(own, 300);
  EXPECT_EQ(late, 10);
}

// Messages sent as one group never straddle two calls.
TEST_F(HostFaultsTest, AGroupThatDoesNotFitStartsTheNextCall) {
  const int capacity = IPlugVST2::kOutEventCapacity;
  std::vector<vst2::MidiEvent> notes;
  // capacity - 2 host notes at delta 3 leave two free slots, too few for the four-message group.
  for (int i = 0; i < capacity - 2; ++i) notes.push_back(Event(3, 0x90, 60, 1));
  Deliver(notes);
  plug.group = {IMidiMsg(-2, 0xB0, 99, 0), IMidiMsg(-2, 0xB0, 98, 5), IMidiMsg(-2, 0xB0, 6, 0),
                IMidiMsg(-2, 0xB0, 38, 9)};
  Process();
  ASSERT_EQ(Host::Calls().size(), 2u);
  EXPECT_EQ(Host::Calls()[0].size(), std::size_t(capacity - 2));
  ASSERT_EQ(Host::Calls()[1].size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(Host::Calls()[1][i].mData1, plug.group[i].mData1);
    // The group moves whole into the second call. Its delta is raised to 3 so time does not go
    // back from the first call.
    EXPECT_EQ(Host::Calls()[1][i].mOffset, 3) << "not before what already went out";
  }
}

TEST_F(HostFaultsTest, ASecondCloseAndLaterCallsAreIgnored) {
  vst2::AEffect* stale = e;
  // The first close returns 1 and zeroes the record's magic. e is then set to null so TearDown
  // does not close again.
  EXPECT_EQ(stale->dispatcher(stale, vst2::effClose, 0, 0, nullptr, 0.f), 1);
  e = nullptr;
  EXPECT_EQ(stale->magic, 0);
  EXPECT_EQ(stale->dispatcher(stale, vst2::effClose, 0, 0, nullptr, 0.f), 0);
  EXPECT_EQ(stale->dispatcher(stale, vst2::effGetVstVersion, 0, 0, nullptr, 0.f), 0);
  // After close, every call through the old pointer refuses or does nothing: it returns 0 or reads
  // 0.
  stale->setParameter(stale, 0, 0.5f);
  EXPECT_EQ(stale->getParameter(stale, 0), 0.f);
  float l[16], r[16];
  float* outs[2] = {l, r};
  stale->processReplacing(stale, nullptr, outs, 16);
}

TEST_F(HostFaultsTest, AbsurdBlockSizesAreSurvived) {
  // Covers INT_MAX, -1, 0, INT_MIN and 2^40, a value past 32 bits.
  for (intptr_t size : {intptr_t(INT_MAX), intptr_t(-1), intptr_t(0), intptr_t(INT_MIN), intptr_t(1) << 40}) {
    EXPECT_NO_THROW(e->dispatcher(e, vst2::effSetBlockSize, 0, size, nullptr, 0.f)) << size;
    float l[512], r[512];
    // Outputs are prefilled with 1, so the check shows that the block after each size wrote them.
    std::fill(l, l + 512, 1.f);
    std::fill(r, r + 512, 1.f);
    float* outs[2] = {l, r};
    e->processReplacing(e, nullptr, outs, 512);
    for (int i = 0; i < 512; ++i) ASSERT_EQ(l[i] + r[i], 0.f) << size;
  }
}

TEST_F(HostFaultsTest, AFailureInsideACallIsRefusedAtTheBoundary) {
  // With OnParamChange throwing, effOpen and effString2Parameter return 0 instead of letting the
  // exception out. Once the flag is cleared, the dispatcher answers normally again.
  plug.throwOnChange = true;
  EXPECT_EQ(e->dispatcher(e, vst2::effOpen, 0, 0, nullptr, 0.f), 0);
  EXPECT_EQ(e->dispatcher(e, vst2::effString2Parameter, 0, 0, const_cast<char*>("0.5"), 0.f), 0);
  plug.throwOnChange = false;
  EXPECT_EQ(e->dispatcher(e, vst2::effGetVstVersion, 0, 0, nullptr, 0.f), 2400);
}

// Hosts call setParameter from their audio and user-interface threads at once.
// Nothing races (see the thread sanitizer run), and after the next tick the
// editor shows every parameter's last value, even where its queue overflowed.
TEST_F(HostFaultsTest, TwoThreadsSettingParametersAtOnce) {
  auto setter = [this](int idx, int offset) {
    // Two threads each set their own parameter 4000 times to values in thousandths. Meanwhile the
    // main thread ticks OnTimer 50 times.
    for (int i = 0; i < 4000; ++i) e->setParameter(e, idx, static_cast<float>((i + offset) % 1000) / 1000.f);
  };
  std::thread a(setter, 0, 0);
  std::thread b(setter, 1, 500);
  for (int i = 0; i < 50; ++i) plug.OnTimer();
  a.join();
  b.join();
  // One more tick after both threads end must bring the editor to each parameter's final
  // normalised value.
  plug.OnTimer();
  for (int idx : {0, 1}) EXPECT_DOUBLE_EQ(plug.view->value[std::size_t(idx)], plug.GetParam(idx)->GetNormalized());
}

}  // namespace
