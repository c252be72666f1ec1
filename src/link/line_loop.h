#pragma once
// What the exchange thread runs: one window's loop over the line, one pass at a time. The
// monitor's polling cycle and the setup window's loop each come as one of these; tests step
// them directly against the in-process instruments.

namespace rz {

struct Pass_outcome {
    int exchanges = 0;     // requests that went out on the line
    bool finished = false; // the loop handed over (to the other window): the thread ends
};

class Line_loop {
public:
    virtual ~Line_loop() = default;

    // Before the first pass, with or without a line.
    virtual void start() = 0;
    // The port has just opened, the first time or again after it was gone: what is still on
    // the line is thrown away, and whatever the instruments may have changed meanwhile is read
    // again.
    virtual void line_opened() = 0;
    virtual Pass_outcome run_pass() = 0;
    // False while there is nothing to talk about (nothing ticked): the thread sleeps until
    // it is woken.
    virtual bool has_work() const = 0;
    // The thread is asked to end: the pass in progress stops at its next step. Any thread.
    virtual void request_stop() = 0;
};

} // namespace rz
