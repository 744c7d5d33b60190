#pragma once
// How core logic and screens tell the user something. Screens use a dialog-backed sink;
// tests use a recording one that can answer confirmations.
#include <string>

class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void Error(const std::string& text) = 0;
    virtual void Warning(const std::string& text) = 0;
    virtual void Information(const std::string& text) = 0;
    // Yes/No question; true means Yes.
    virtual bool Confirm(const std::string& text) = 0;
};
