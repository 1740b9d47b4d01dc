#pragma once
// Keeps a window's frames to at most 60 a second, with or without vsync. Frames are due on a
// fixed schedule (one every 1/60 s), so on a display faster than 60 Hz a frame waits for its
// slot and presents on the next refresh after it: the average stays 60, never the display's
// rate, and the game's scripts run as on a 60 Hz phone. A frame that comes later than one
// whole period behind its slot starts the schedule again from now instead of hurrying to
// catch up.

namespace app {

class FramePacer {
public:
    static constexpr double kPeriod = 1.0 / 60.0;

    // Seconds to sleep, `now` (seconds on any steady clock) being the end of a frame's work.
    double SleepFor(double now) {
        if (!m_started) {
            m_started = true;
            m_due = now + kPeriod;
        }
        if (now > m_due + kPeriod) m_due = now;  // far behind: no burst of quick frames
        const double wait = m_due > now ? m_due - now : 0.0;
        m_due += kPeriod;
        return wait;
    }
    // After a pause (minimised): the schedule starts again at the next frame.
    void Restart() { m_started = false; }

private:
    bool m_started = false;
    double m_due = 0;
};

}  // namespace app
