#pragma once
// A message sink for screen tests: records every message and answers confirmations from a queue
// (Yes when the queue is empty).
#include <deque>
#include <string>
#include <vector>

#include "common/message_sink.h"

class RecordingMessageSink : public MessageSink {
public:
    struct Message { std::string kind, text; };
    std::vector<Message> messages;
    std::deque<bool> answers;

    void Error(const std::string& text) override { messages.push_back({"error", text}); }
    void Warning(const std::string& text) override { messages.push_back({"warning", text}); }
    void Information(const std::string& text) override { messages.push_back({"information", text}); }
    bool Confirm(const std::string& text) override
    {
        messages.push_back({"confirm", text});
        if (answers.empty()) return true;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::string Last() const { return messages.empty() ? std::string() : messages.back().text; }
};
