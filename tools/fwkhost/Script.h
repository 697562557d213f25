#pragma once
// The small command language of fwkhost: commands separated by ';' or new
// lines, words separated by blanks, "double quotes" around words with blanks
// (\" and \\ inside them), '#' to the end of the line is a comment.
#include <string>
#include <vector>

struct Command {
  std::vector<std::string> words;
  std::string origin;  // "-e 2" or "file.txt:7", for messages
};

// Splits a script into commands; false and a message on an unterminated quote.
bool ParseScript(const std::string& text, const std::string& origin, std::vector<Command>& out, std::string& error);
