// Invariants every product keeps, run over all three from one table.
#include <algorithm>
#include <map>
#include <set>

#include "core/SharedParams.h"
#include "tests/products/ProductTable.h"

namespace {

// Each test gets a fresh host for one ProductCase from the shared table, so every expectation
// below runs once per product. The tests assume the MIDI link starts on. One product keeps that
// flag for the whole process, so SetUp and TearDown both force it back on; otherwise a test that
// turns it off would change the next test's start.
class ProductInvariants : public ::testing::TestWithParam<ProductCase> {
 protected:
  void SetUp() override {
    host = GetParam().make();
    core().SetMidiActive(true);  // Veradon's flag outlives instances
  }
  // OnUIClose undoes the OnUIOpen that some tests call, and runs before the flag is set back on.
  void TearDown() override {
    core().OnUIClose();
    core().SetMidiActive(true);
  }
  // Valid only after SetUp has made host. It reaches the plug as ProductCore through
  // ProductCase::core.
  ProductCore& core() { return GetParam().core(*host); }
  const ProductDefinition& def() { return *GetParam().def; }
  // Has no bounds check, so callers keep i below def().numParams.
  IParam& param(int i) { return *host->Base().GetParam(i); }

  // The state name is the first field of the serialized state, so a string read at offset 0 gives
  // it. A negative position from GetStr marks a failed read.
  std::string StateName() {
    IByteChunk chunk;
    host->Base().SerializeState(chunk);
    WDL_String name;
    EXPECT_GE(chunk.GetStr(name, 0), 0);
    return name.Get();
  }

  std::unique_ptr<TestHost> host;
};

// Reads the identity through the VST2 dispatcher and the AEffect fields. It then checks the table
// row against the product's own definition, so the two cannot drift apart.
TEST_P(ProductInvariants, IdentityAsTheHostSeesIt) {
  const ProductCase& p = GetParam();
  char text[256] = {};
  host->Dispatch(vst2::effGetEffectName, 0, 0, text);
  EXPECT_STREQ(text, p.name);
  host->Dispatch(vst2::effGetVendorString, 0, 0, text);
  EXPECT_STREQ(text, "Fennelwick");
  EXPECT_EQ(host->Dispatch(vst2::effGetVendorVersion), 10000);
  host->Dispatch(vst2::effGetProgramName, 0, 0, text);
  EXPECT_STREQ(text, "Empty");

  // Expects a generator with no inputs, a stereo output and a single program.
  const vst2::AEffect& e = *host->Effect();
  EXPECT_EQ(e.numParams, p.numParams);
  EXPECT_EQ(e.numInputs, 0);
  EXPECT_EQ(e.numOutputs, 2);
  EXPECT_EQ(e.numPrograms, 1);
  EXPECT_EQ(e.uniqueID, p.uniqueId);

  EXPECT_EQ(host->Base().GetEditorWidth(), p.editorSize[0]);
  EXPECT_EQ(host->Base().GetEditorHeight(), p.editorSize[1]);
  EXPECT_EQ(def().numParams, p.numParams);
  EXPECT_EQ(def().bankSelectMsb, p.bankSelectMsb);
  EXPECT_EQ(def().presetListRows, p.presetListRows);
  EXPECT_EQ(def().captionBackground, p.captionBackground);
  EXPECT_EQ(def().pageMainTag, p.pageMainTag);
  EXPECT_EQ(def().pageAddTag, p.pageAddTag);
}

// Each row of the definition must match the live parameter's name, range, start value, type and
// display-text count.
TEST_P(ProductInvariants, ParametersStartAtTheirDefaultsInsideTheirRanges) {
  for (int i = 0; i < def().numParams; ++i) {
    SCOPED_TRACE(i);
    const ParamDef& row = def().params[i];
    EXPECT_STREQ(param(i).GetName(), row.name);
    EXPECT_EQ(param(i).GetMin(), row.min);
    EXPECT_EQ(param(i).GetMax(), row.max);
    // A default outside the range ("Chorus Rate" 0 in 0.01..20) starts held inside it.
    EXPECT_DOUBLE_EQ(param(i).Value(), std::clamp(row.def, row.min, row.max));
    // The default must also be the clamped value, so a reset lands where the instance started.
    EXPECT_DOUBLE_EQ(param(i).GetDefault(), param(i).Value());
    // Holds both ways: an uninitialised row gives kTypeNone, and no other row does.
    EXPECT_EQ(param(i).Type() == IParam::kTypeNone, row.kind == ParamKind::Uninitialised);
    EXPECT_EQ(param(i).NDisplayTexts(), row.texts ? row.numTexts : 0);
  }
}

// The first kNumSharedParams rows of every product copy kSharedParams in name, MIDI number and
// kind, rule and default. Ranges are not compared.
TEST_P(ProductInvariants, SharedParametersAreTheSameInEveryProduct) {
  for (int i = 0; i < kNumSharedParams; ++i) {
    SCOPED_TRACE(i);
    const ParamDef& own = def().params[i];
    const ParamDef& shared = kSharedParams[static_cast<std::size_t>(i)];
    EXPECT_STREQ(own.name, shared.name);
    EXPECT_EQ(own.midiNumber, shared.midiNumber);
    EXPECT_EQ(own.midiKind, shared.midiKind);
    EXPECT_EQ(own.rule, shared.rule);
    EXPECT_EQ(own.def, shared.def);
  }
  // Compares as many entries as kNrpnCapableCC holds, reading that many from the product's array.
  EXPECT_TRUE(std::equal(kNrpnCapableCC.begin(), kNrpnCapableCC.end(), def().nrpnCapableCC));
}

// Counts the names as the host reads them. The map iterates in sorted order, so duplicateNames in
// the table must list its names alphabetically. Each of those names must occur exactly twice: a
// third copy fails.
TEST_P(ProductInvariants, OnlyTheKnownNamesRepeat) {
  std::map<std::string, int> count;
  for (int i = 0; i < def().numParams; ++i) {
    // Zeroed for each parameter, so a short name never keeps the tail of the one before.
    char name[64] = {};
    host->Dispatch(vst2::effGetParamName, i, 0, name);
    ++count[name];
  }
  std::vector<std::string> repeated;
  for (const auto& [name, n] : count) {
    if (n == 1) continue;
    repeated.push_back(name);
    EXPECT_EQ(n, 2) << name;
  }
  EXPECT_EQ(repeated, GetParam().duplicateNames);
}

// The column arrays midiCCNumber and midiCCKind must equal the rows' own fields. A negative number
// means the parameter has no MIDI. A number may appear once per kind, so CC 20 together with NRPN
// 20 passes, but two CC 20s fail.
TEST_P(ProductInvariants, MidiMapIsTheRowsSeenAsColumns) {
  std::set<int> seen[2];
  // MIDI itself uses these controllers for bank select (0, 32), data entry (6, 38), NRPN
  // addressing (98, 99) and all notes off (123). No parameter may take one of them as a plain
  // control change.
  const std::set<int> reserved = {0, 6, 32, 38, 98, 99, 123};
  for (int i = 0; i < def().numParams; ++i) {
    SCOPED_TRACE(i);
    const int number = def().midiCCNumber[i];
    const int kind = def().midiCCKind[i];
    EXPECT_EQ(number, def().params[i].midiNumber);
    EXPECT_EQ(kind, def().params[i].midiKind);
    if (number < 0) continue;
    // This is an ASSERT rather than an EXPECT because kind indexes seen[] on the next lines.
    ASSERT_TRUE(kind == kMidiKindCC || kind == kMidiKindNrpn);
    EXPECT_LT(number, kNumNrpnCapable);
    EXPECT_TRUE(seen[kind].insert(number).second) << "number " << number << " twice within one kind";
    if (kind == kMidiKindCC) {
      EXPECT_EQ(reserved.count(number), 0u) << "controller " << number;
    } else {
      // An NRPN number must be flagged as capable in the product's own array.
      EXPECT_EQ(def().nrpnCapableCC[number], 1) << "NRPN " << number;
    }
  }
  // The preset bank and program reach the instrument as bank select and program change, as the
  // open-burst test shows. The map must leave them unmapped, and these other two as well.
  for (int p : {kParamPresetBank, kParamMixerLink, kParamKeybOct, kParamProgram}) {
    EXPECT_EQ(def().midiCCNumber[p], -1);
    EXPECT_EQ(def().midiCCKind[p], kMidiKindNone);
  }
}

TEST_P(ProductInvariants, OpenSendsTheWholeSetInIndexOrder) {
  const std::string msb = std::to_string(GetParam().bankSelectMsb);
  // Clears the counter so the count below covers only Open.
  host->Vst2().TakeEventListCount();
  host->Open();
  const std::vector<IMidiMsg> midi = host->TakeMidi();
  ASSERT_EQ(static_cast<int>(midi.size()), GetParam().openBurstSize);
  EXPECT_EQ(host->Vst2().TakeEventListCount(), 1) << "the whole burst reaches the host in one call";
  EXPECT_TRUE(AllOwn(midi));
  const std::vector<std::string> text = Text(midi);

  // Positions are counted as four messages per NRPN and one per control change. 18 × 4 + 3 = 75
  // puts parameter 22's bank select at 75 and 76. 77 + 13 × 4 + 2 = 131 puts the program's bank
  // select and program change at 131 to 133, so the own parameters start at 134.
  EXPECT_EQ(std::vector<std::string>(text.begin(), text.begin() + 4), NrpnText(72, 0)) << "Chorus Phase first";
  // Parameters 0 to 21 send 18 NRPNs and 3 control changes before the bank select of 22.
  EXPECT_EQ(std::vector<std::string>(text.begin() + 75, text.begin() + 77),
            (std::vector<std::string>{"B0 0 " + msb, "B0 32 0"}));
  // Parameters 23 to 37 send 13 NRPNs and 2 control changes before the program's messages.
  EXPECT_EQ(std::vector<std::string>(text.begin() + 131, text.begin() + 134),
            (std::vector<std::string>{"B0 0 " + msb, "B0 32 0", "C0 0 0"}));
  // The table's lastOpenMsg pins down the final parameter's controller and value.
  EXPECT_EQ(text.back(), GetParam().lastOpenMsg);

  // After the program change, one control change per own parameter, in index order.
  std::vector<int> numbers;
  // Every message from 134 on must be a single control change. So openBurstSize minus 134 must
  // equal numParams minus kNumSharedParams, and every own parameter needs a CC number.
  for (auto it = midi.begin() + 134; it != midi.end(); ++it) {
    EXPECT_EQ(it->mStatus, 0xB0);
    numbers.push_back(it->mData1);
  }
  EXPECT_EQ(numbers, std::vector<int>(def().midiCCNumber + kNumSharedParams, def().midiCCNumber + def().numParams));
}

// Sets every parameter to 0.7 normalised, saves the state, then loads it into a second instance
// from the same factory.
TEST_P(ProductInvariants, StateRoundTripCarriesEveryValue) {
  for (int i = 0; i < def().numParams; ++i) host->SetParameter(i, 0.7f);
  IByteChunk chunk;
  ASSERT_TRUE(host->Base().SerializeState(chunk));
  // Expects 8 bytes per parameter after an 11-byte lead; a product with 92 parameters gives 11 +
  // 736 = 747 bytes.
  EXPECT_EQ(chunk.Size(), 4 + 7 + 8 * def().numParams);

  std::unique_ptr<TestHost> other = GetParam().make();
  // The return value is the read position, so equalling Size means the whole chunk was consumed.
  EXPECT_EQ(other->Base().UnserializeState(chunk, 0), chunk.Size());
  for (int i = 0; i < def().numParams; ++i)
    EXPECT_EQ(other->Base().GetParam(i)->Value(), param(i).Value()) << "parameter " << i;
  // Loading the values leaves the second instance's name at "Default".
  EXPECT_STREQ(GetParam().core(*other).mStateName.Get(), "Default");
}

// Each row name starts with its two-digit number and the product's separator, then a non-space
// character. With " : " as the separator, row 5 must begin "05 : " and then a title.
TEST_P(ProductInvariants, FactoryNamesCarryTheirRowNumber) {
  for (int i = 0; i < kBankSize; ++i) {
    const std::string name = GetParam().def->factoryPresetNames[i];
    char number[3];
    // Three bytes hold two digits and the terminator, which is enough while kBankSize stays at or
    // below 100.
    std::snprintf(number, sizeof number, "%02d", i);
    const std::string prefix = std::string(number) + (i == 0 ? GetParam().row0Separator : GetParam().rowSeparator);
    EXPECT_EQ(name.compare(0, prefix.size(), prefix), 0) << name;
    // This ASSERT comes before name[prefix.size()], so that index stays in range.
    ASSERT_GT(name.size(), prefix.size()) << name;
    EXPECT_NE(name[prefix.size()], ' ') << name;
  }
}

// Both kinds of change reach the instrument with a bank select in front. The bank select uses the
// product's MSB and the current bank as LSB.
TEST_P(ProductInvariants, BankSelectGoesBeforeEveryProgramChange) {
  const std::string msb = std::to_string(GetParam().bankSelectMsb);
  host->Open();
  const std::vector<IMidiMsg> bank = Automate(*host, kParamPresetBank, 1);
  EXPECT_EQ(Text(bank), (std::vector<std::string>{"B0 0 " + msb, "B0 32 1"}));
  EXPECT_TRUE(AllOwn(bank));
  const std::vector<std::string> program = {"B0 0 " + msb, "B0 32 1", "C0 7 0"};
  EXPECT_EQ(Text(Automate(*host, kParamProgram, 7)), program);
  // Nothing suppresses repeats, so sending program 7 a second time resends all three messages.
  EXPECT_EQ(Text(Automate(*host, kParamProgram, 7)), program) << "the same program again sends again";
  EXPECT_EQ(Text(Automate(*host, kParamPresetBank, 0)), (std::vector<std::string>{"B0 0 " + msb, "B0 32 0"}));
}

// The link toggles only while the editor is open, from a CC 0 on any channel. The product's own
// MSB turns it on and any other value turns it off. The CC 0 itself is never passed on.
TEST_P(ProductInvariants, OwnBankSelectMsbSwitchesTheLinkOnAndEveryOtherOff) {
  const int msb = GetParam().bankSelectMsb;
  const IMidiMsg note(5, 0x92, 60, 90);

  // (msb + 1) % 128 stays a valid 7-bit value that is never this product's MSB.
  EXPECT_TRUE(FromInstrument(*host, IMidiMsg(0, 0xB0, 0, (msb + 1) % 128)).empty());
  EXPECT_TRUE(core().MidiActive()) << "with the editor closed a CC 0 changes nothing";

  core().OnUIOpen();
  for (const ProductCase& other : Products()) {
    SCOPED_TRACE(other.name);
    // Uses channels 1 and 16, the two ends of the range.
    for (uint8_t status : {0xB0, 0xBF}) {
      EXPECT_TRUE(FromInstrument(*host, IMidiMsg(0, status, 0, static_cast<uint8_t>(other.bankSelectMsb))).empty())
          << "a CC 0 is never passed on";
      // After the loop the link follows the last product's MSB.
      EXPECT_EQ(core().MidiActive(), other.bankSelectMsb == msb);
    }
  }
  EXPECT_EQ(core().mMonitorQueue.ElementsAvailable(), 0) << "nor shown in the monitor";
  // 127 is no product's MSB (they are 2, 0 and 3), so the link goes off.
  FromInstrument(*host, IMidiMsg(0, 0xB0, 0, 127));
  ASSERT_FALSE(core().MidiActive());
  EXPECT_TRUE(FromInstrument(*host, note).empty());
  // Parameter 4 stands for any of the plug-in's own messages.
  EXPECT_TRUE(Automate(*host, 4, 0.5).empty()) << "own messages are dropped while the link is off";

  // Channel 4 with the product's own MSB switches the link back on.
  FromInstrument(*host, IMidiMsg(0, 0xB3, 0, static_cast<uint8_t>(msb)));
  EXPECT_TRUE(core().MidiActive());
  const std::vector<IMidiMsg> passed = FromInstrument(*host, note);
  ASSERT_EQ(passed.size(), 1u);
  // Passed-on instrument events keep their offset, unlike the plug-in's own messages at offset 0.
  EXPECT_EQ(passed[0].mOffset, 5);
  EXPECT_EQ(Text(passed[0]), "92 60 90");
}

// A second instance follows the first one's link switch only when the product shares one flag
// across the process.
TEST_P(ProductInvariants, TwoInstancesGateAsTheProductKeepsItsFlag) {
  std::unique_ptr<TestHost> second = GetParam().make();
  ProductCore& other = GetParam().core(*second);
  EXPECT_TRUE(other.MidiActive());

  core().OnUIOpen();
  // bankSelectMsb + 1 is at most 4 here and never this product's MSB.
  FromInstrument(*host, IMidiMsg(0, 0xB0, 0, static_cast<uint8_t>(GetParam().bankSelectMsb + 1)));
  ASSERT_FALSE(core().MidiActive());
  const bool secondSends = !GetParam().sharesMidiActive;
  EXPECT_EQ(other.MidiActive(), secondSends);
  // With its own flag still on, one automation sends one message; with a shared flag now off, it
  // sends none.
  EXPECT_EQ(Automate(*second, 4, 0.5).size(), secondSends ? 1u : 0u);

  FromInstrument(*host, IMidiMsg(0, 0xB0, 0, static_cast<uint8_t>(GetParam().bankSelectMsb)));
  // The second instance is on again in both cases: a shared flag turns back on, and a separate one
  // never went off.
  EXPECT_TRUE(other.MidiActive());
}

// The rows run in order, and each expected name depends on the rows before. For a product that
// takes the message, "abc" set by the first row survives the three rows with mismatched or missing
// control tags. Every row passes a size of 3, even the empty and null payloads whose rows end at
// an empty name.
TEST_P(ProductInvariants, StateNameMessage) {
  const bool takes = GetParam().takesStateName;
  const WDL_String three("abc");
  const WDL_String empty;
  const WDL_String other("xyz");
  struct Case {
    int msgTag;
    int ctrlTag;
    const WDL_String* payload;
    const char* nameAfter;  // when the product takes the message
  };
  const Case cases[] = {
      {5, 5, &three, "abc"}, {5, 4, &other, "abc"}, {4, 5, &other, "abc"}, {5, kNoTag, &other, "abc"},
      {5, 5, &empty, ""},    {5, 5, &three, "abc"}, {5, 5, nullptr, ""},
  };
  // Drops earlier notifications, so the first row counts only its own.
  host->TakeAutomation();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.msgTag << "," << c.ctrlTag);
    EXPECT_TRUE(host->Base().OnMessage(c.msgTag, c.ctrlTag, 3, c.payload));
    EXPECT_EQ(StateName(), takes ? c.nameAfter : "Default");

    const std::vector<TestHost::Automation> told = host->TakeAutomation();
    // After every row, a product that takes the message tells the host every parameter in index
    // order with its normalised value. This holds even for rows that leave the name alone. A
    // product that does not take it tells the host nothing.
    ASSERT_EQ(told.size(), takes ? static_cast<std::size_t>(def().numParams) : 0u);
    for (std::size_t i = 0; i < told.size(); ++i) {
      EXPECT_EQ(told[i].index, static_cast<int>(i));
      EXPECT_FLOAT_EQ(told[i].value, static_cast<float>(param(static_cast<int>(i)).GetNormalized()));
    }
  }
}

// On the add page, each side's unit switch hides one group of that side's controls. Take delayLeft
// {{6, 39}, {8, 41}} and delayRight {{7, 40}, {9, 42}}: left on Beats with right on ms hides 6,
// 39, 9 and 42.
TEST_P(ProductInvariants, DelayUnitShowsItsControlsWithTheirCompanions) {
  const ProductCase& p = GetParam();
  if (!p.def->installPanel) GTEST_SKIP() << p.name << " has no panel to show them";
  // Tags 39 to 42 are listed for every product; those outside a product's side groups must never
  // be hidden.
  const std::vector<int> tags = {6, 7, 8, 9, 31, 32, 39, 40, 41, 42, p.pageMainTag, p.pageAddTag};
  OpenTagOnlyEditor(host->Base(), tags);
  IGraphics& ui = *host->Base().GetUI();
  // Shows the add page, where the unit switches act.
  ui.GetControlWithTag(p.pageAddTag)->SetValue(1.0);

  // Looks only at the listed tags, each of which has a control from OpenTagOnlyEditor.
  auto hiddenTags = [&ui, &tags] {
    std::set<int> hidden;
    for (int tag : tags)
      if (ui.GetControlWithTag(tag)->IsHidden()) hidden.insert(tag);
    return hidden;
  };
  auto expectHidden = [](std::initializer_list<const std::vector<int>*> groups) {
    std::set<int> out;
    for (const std::vector<int>* g : groups) out.insert(g->begin(), g->end());
    return out;
  };

  host->SetPlain(kParamDelayUnitL, 1);  // "Beats"
  host->SetPlain(kParamDelayUnitR, 0);  // "ms"
  EXPECT_EQ(hiddenTags(), expectHidden({&p.delayLeft.withMs, &p.delayRight.withBeats}));
  host->SetPlain(kParamDelayUnitL, 0);
  host->SetPlain(kParamDelayUnitR, 1);
  EXPECT_EQ(hiddenTags(), expectHidden({&p.delayLeft.withBeats, &p.delayRight.withMs}));

  // While the "main" page is shown the switch changes no control.
  ui.GetControlWithTag(p.pageAddTag)->SetValue(0.0);
  host->SetPlain(kParamDelayUnitL, 1);
  // The expected set is the one from before, since the switch changed nothing.
  EXPECT_EQ(hiddenTags(), expectHidden({&p.delayLeft.withBeats, &p.delayRight.withMs}));
  // Closes the editor before TearDown runs.
  host->Base().CloseEditor();
}

// ProductName gives each instantiation its product's name.
INSTANTIATE_TEST_SUITE_P(AllProducts, ProductInvariants, ::testing::ValuesIn(Products()), ProductName);

}  // namespace
