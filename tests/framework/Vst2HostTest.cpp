// The shared VST2 host (tools/fwkhost/Host): which host a plug-in's calls
// reach when several plug-ins live in one process, and the event lists it
// reads from a plug-in.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tools/fwkhost/Host.h"

namespace {

intptr_t FWK_VST2_CALL Answer(vst2::AEffect*, int32_t, int32_t, intptr_t, void*, float) { return 0; }

// A record made by hand, whose entry reports automation of parameter `id`
// before it returns, as a plug-in's constructor may.
struct RawPlugin {
  // Gives the record the magic that Host::Create checks before it accepts a plug-in (see
  // EntryWithoutARecordIsRefused), and a dispatcher that answers 0 to every opcode.
  explicit RawPlugin(int id) : id(id) {
    effect.magic = vst2::kMagic;
    effect.dispatcher = &Answer;
  }
  Host::Entry Entry() {
    // The entry reports automation with a null effect before it returns the record, so the host
    // cannot yet tell the plug-in by its record. The call must reach the host that Create is
    // building. The callback is kept so that later calls can be made through it.
    return [this](vst2::HostCallback cb) {
      callback = cb;
      cb(nullptr, vst2::audioMasterAutomate, id, 0, nullptr, 0.5f);
      return &effect;
    };
  }
  // Hands the host one list of `count` note-ons with these delta frames.
  void SendNotes(int count) {
    // Both vectors are freed when this function returns, so the host must read the events during
    // the callback.
    std::vector<vst2::MidiEvent> notes(static_cast<std::size_t>(count));
    // The list is sized past the struct's declared slots: the header up to `events`, then one
    // pointer per note. For a count of 5, that is offsetof plus 5 pointers.
    std::vector<unsigned char> bytes(offsetof(vst2::Events, events) + notes.size() * sizeof(vst2::Event*));
    auto* list = reinterpret_cast<vst2::Events*>(bytes.data());
    list->numEvents = count;
    auto** slots = reinterpret_cast<vst2::Event**>(bytes.data() + offsetof(vst2::Events, events));
    for (int i = 0; i < count; ++i) {
      vst2::MidiEvent& n = notes[static_cast<std::size_t>(i)];
      n = vst2::MidiEvent{};
      n.type = vst2::kEventTypeMidi;
      n.byteSize = sizeof n;
      // Each note carries its position in the list in deltaFrames and in byte 2 (i + 1). Byte 1
      // carries the plug-in's id, so a test can tell which plug-in sent it and in what order.
      n.deltaFrames = i;
      n.midiData[0] = char(0x90);
      n.midiData[1] = char(id);
      n.midiData[2] = char(i + 1);
      slots[i] = reinterpret_cast<vst2::Event*>(&n);
    }
    // The record's address is what lets the host pick the instance this list belongs to.
    callback(&effect, vst2::audioMasterProcessEvents, 0, 0, list, 0.f);
  }

  int id;
  vst2::AEffect effect{};
  vst2::HostCallback callback = nullptr;
};

// Uses EXPECT rather than ASSERT because gtest's ASSERT macros cannot return a value. The caller
// asserts on the pointer it gets back.
std::unique_ptr<Host> Start(RawPlugin& plugin) {
  std::string error;
  std::unique_ptr<Host> host = Host::Create(plugin.Entry(), error);
  EXPECT_TRUE(host) << error;
  return host;
}

std::vector<int> AutomatedIndices(Host& host) {
  std::vector<int> out;
  // TakeCalls empties the host's record of calls, so each use of this function sees only the calls
  // made since the last one.
  for (const Host::HostCall& c : host.TakeCalls())
    if (c.opcode == vst2::audioMasterAutomate) out.push_back(c.index);
  return out;
}

// Two hosts are created one after the other. Each entry's early automate call must land in its own
// host: [1] in A and [2] in B.
TEST(Vst2Host, CallsBeforeTheEntryReturnedReachTheHostBeingCreated) {
  RawPlugin a(1), b(2);
  auto hostA = Start(a);
  auto hostB = Start(b);
  ASSERT_TRUE(hostA && hostB);
  EXPECT_EQ(AutomatedIndices(*hostA), std::vector<int>{1});
  EXPECT_EQ(AutomatedIndices(*hostB), std::vector<int>{2});
}

TEST(Vst2Host, EachPluginReachesItsOwnHostByItsRecord) {
  RawPlugin a(1), b(2);
  auto hostA = Start(a);
  auto hostB = Start(b);
  ASSERT_TRUE(hostA && hostB);
  // b sends before a, so the count of events in each host shows they were routed by record and not
  // by order.
  b.SendNotes(1);
  a.SendNotes(2);
  const auto eventsA = hostA->TakeEvents();
  const auto eventsB = hostB->TakeEvents();
  ASSERT_EQ(eventsA.size(), 2u);
  ASSERT_EQ(eventsB.size(), 1u);
  EXPECT_EQ(eventsA[0].midi[1], 1);
  EXPECT_EQ(eventsB[0].midi[1], 2);
  hostA.reset();
  b.SendNotes(1);
  EXPECT_EQ(hostB->TakeEvents().size(), 1u) << "closing one host leaves the other's plug-in connected";
  // The test only requires that this call, made after its host is gone, returns.
  a.SendNotes(1);  // a plug-in whose host has gone reaches nobody
}

TEST(Vst2Host, ReadsEveryEventPastTheTwoTheDeclarationShows) {
  RawPlugin a(1);
  auto host = Start(a);
  ASSERT_TRUE(host);
  a.SendNotes(5);
  // Events() only looks at the queue; TakeEvents() empties it, so a second take returns nothing.
  EXPECT_EQ(host->Events().size(), 5u) << "looking leaves them";
  const auto events = host->TakeEvents();
  ASSERT_EQ(events.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(events[std::size_t(i)].deltaFrames, i);
    EXPECT_EQ(events[std::size_t(i)].midi[2], i + 1);
  }
  EXPECT_TRUE(host->TakeEvents().empty());
}

TEST(Vst2Host, EarlyCallsStayWithTheirHostWhileAnotherIsCreatedOnAnotherThread) {
  RawPlugin a(1), b(2);
  std::atomic<bool> aInEntry{false};
  std::unique_ptr<Host> hostA, hostB;
  std::thread first([&] {
    std::string error;
    hostA = Host::Create(
        [&](vst2::HostCallback cb) {
          a.callback = cb;
          aInEntry = true;
          // Room for the other thread's creation to run, were it not held back.
          std::this_thread::sleep_for(std::chrono::milliseconds(50));
          cb(nullptr, vst2::audioMasterAutomate, a.id, 0, nullptr, 0.5f);
          return &a.effect;
        },
        error);
  });
  std::thread second([&] {
    while (!aInEntry) std::this_thread::yield();
    hostB = Start(b);
  });
  first.join();
  second.join();
  ASSERT_TRUE(hostA && hostB);
  EXPECT_EQ(AutomatedIndices(*hostA), std::vector<int>{1});
  EXPECT_EQ(AutomatedIndices(*hostB), std::vector<int>{2});
}

TEST(Vst2Host, NullPointersInAListAreCountedNotRead) {
  RawPlugin a(1);
  auto host = Start(a);
  ASSERT_TRUE(host);
  vst2::MidiEvent note{};
  note.type = vst2::kEventTypeMidi;
  note.byteSize = sizeof note;
  vst2::Events list{};
  // Two events fit the slots that the declaration has, so no extra buffer is needed. The null slot
  // must be counted, not read.
  list.numEvents = 2;
  list.events[0] = nullptr;
  list.events[1] = reinterpret_cast<vst2::Event*>(&note);
  a.callback(&a.effect, vst2::audioMasterProcessEvents, 0, 0, &list, 0.f);
  EXPECT_EQ(host->TakeEvents().size(), 1u);
  EXPECT_EQ(host->TakeNullEvents(), 1);
  // TakeNullEvents resets its count, so a second call gives 0.
  EXPECT_EQ(host->TakeNullEvents(), 0);
}

// Silences `frames` samples of each output, plus `overrun` more.
template <int overrun>
void FWK_VST2_CALL Silence(vst2::AEffect* e, float**, float** outputs, int32_t frames) {
  // With overrun 1, each output gets one sample written past the block. This happens even when
  // frames is 0, where it writes index 0.
  for (int c = 0; c < e->numOutputs; ++c)
    for (int32_t i = 0; i < frames + overrun; ++i) outputs[c][i] = 0.f;
}

TEST(Vst2Host, BlockSeesSilenceAndWritesPastItsEnd) {
  struct Case {
    vst2::ProcessProc process;
    bool wrotePast;
  };
  for (const Case& c : {Case{&Silence<0>, false}, Case{&Silence<1>, true}}) {
    RawPlugin a(1);
    // Two outputs give Silence both channels to write and make FloatOutput(1) valid.
    a.effect.numOutputs = 2;
    a.effect.processReplacing = c.process;
    auto host = Start(a);
    ASSERT_TRUE(host);
    // Frames of 0, 1 and 64 cover an empty block, a single sample and a longer block. In every
    // case, output 1 must come back as exactly that many zeros.
    for (int frames : {0, 1, 64}) {
      EXPECT_EQ(host->ProcessFrames(frames, false), 0.0);
      EXPECT_EQ(host->WrotePastBlock(), c.wrotePast) << frames;
      EXPECT_EQ(host->FloatOutput(1), std::vector<float>(std::size_t(frames), 0.f));
    }
  }
}

TEST(Vst2Host, EntryThatThrowsLeavesNoHostBehind) {
  std::string error;
  vst2::HostCallback callback = nullptr;
  auto throwing = [&](vst2::HostCallback cb) -> vst2::AEffect* {
    callback = cb;
    throw std::runtime_error("no plug-in");
  };
  // Create lets the entry's exception through. The callback the entry captured must then find no
  // host still waiting to be created, and it answers 0.
  EXPECT_THROW(Host::Create(throwing, error), std::runtime_error);
  ASSERT_TRUE(callback);
  EXPECT_EQ(callback(nullptr, vst2::audioMasterAutomate, 0, 0, nullptr, 0.f), 0)
      << "a later early call reaches no host";
}

TEST(Vst2Host, EntryWithoutARecordIsRefused) {
  std::string error;
  // A null record and a zeroed record without the magic are each refused, with the exact error
  // text shown.
  EXPECT_FALSE(Host::Create([](vst2::HostCallback) -> vst2::AEffect* { return nullptr; }, error));
  EXPECT_EQ(error, "the entry returned no plug-in");
  vst2::AEffect wrong{};
  EXPECT_FALSE(Host::Create([&](vst2::HostCallback) { return &wrong; }, error));
  EXPECT_EQ(error, "the entry returned a record without the 'VstP' magic");
}

}  // namespace
