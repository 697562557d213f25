/*
 * Splits script text into commands in one pass over its characters. The lambdas share the partial
 * word, the partial command and the line counter, and each finished command is appended to `out`.
 * Quoted text becomes one word, and its newlines still advance the line count. Anything already in
 * `out` is kept.
 */
#include "tools/fwkhost/Script.h"

bool ParseScript(const std::string& text, const std::string& origin, std::vector<Command>& out, std::string& error) {
  int line = 1;
  Command current;
  std::string word;
  bool inWord = false;
  auto where = [&]() { return origin + ":" + std::to_string(line); };
  auto endWord = [&]() {
    if (inWord) current.words.push_back(word);
    word.clear();
    inWord = false;
  };
  auto endCommand = [&]() {
    endWord();
    if (!current.words.empty()) {
      // The origin is the line the command ends on, because endCommand runs before the newline's
      // increment; a quoted word spanning lines gives its last line.
      current.origin = where();
      out.push_back(current);
    }
    current = Command{};
  };

  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      const int startLine = line;
      // Marking the word here means an empty pair of quotes still yields an empty word.
      inWord = true;
      for (++i; i < text.size() && text[i] != '"'; ++i) {
        // The backslash is dropped only before a quote or another backslash; any other backslash
        // stays in the word.
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) ++i;
        if (text[i] == '\n') ++line;
        word += text[i];
      }
      if (i >= text.size()) {
        error = origin + ":" + std::to_string(startLine) + ": unterminated quote";
        return false;
      }
    } else if (c == '#') {
      while (i + 1 < text.size() && text[i + 1] != '\n') ++i;
    } else if (c == ';' || c == '\n') {
      endCommand();
      if (c == '\n') ++line;
    } else if (c == ' ' || c == '\t' || c == '\r') {
      endWord();
    } else {
      inWord = true;
      word += c;
    }
  }
  endCommand();
  return true;
}
