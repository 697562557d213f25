#pragma once
// Preset files: every parameter's normalised value keyed by its name, as one
// JSON object {"parameters": {...}, "presetname": "..."}.
#include <functional>
#include <string>

class IEditorDelegate;

// Largest preset file read; a product's file is a few kilobytes.
constexpr std::size_t kMaxPresetFileBytes = 4u << 20;
// Deepest nesting read; a preset file nests two levels.
constexpr int kMaxPresetFileDepth = 64;

// [ui] The document text for the delegate's first numParams parameters. A name
// shared by two parameters holds the later one's value.
std::string MakePresetDocument(const IEditorDelegate& plug, int numParams, const std::string& presetName);

// [ui] Writes the document to path (created or replaced). False when the file
// could not be written; nothing is reported.
bool WritePresetFile(const IEditorDelegate& plug, int numParams, const std::string& path);

// [ui] Reads path and calls apply(index, value) for parameters 0, 1, ... in
// order, stopping silently at the first parameter whose name is missing or
// whose value is not a number. A member shared by two parameters goes only to
// the later one, whose value it holds; the earlier keeps its own. A file that cannot be read, is too large or too
// deep, or is not JSON applies nothing. Returns how many were applied.
int ReadPresetFile(const std::string& path, const IEditorDelegate& plug, int numParams,
                   const std::function<void(int, double)>& apply);

// The same, from text already in memory.
int ReadPresetText(const std::string& text, const IEditorDelegate& plug, int numParams,
                   const std::function<void(int, double)>& apply);
