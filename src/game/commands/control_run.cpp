/*
 * Runs one match in lockstep with a client. A step hook writes the state, then blocks until each
 * steered side has answered, and applies an answer as soon as it is read. Closed or refused input
 * makes the hook return false with `error` set, and that text is printed once the match has
 * stopped.
 */
#include "game/commands/control_run.h"

#include <array>
#include <string>

#include "game/commands/control_input.h"
#include "game/commands/control_state.h"

int playControlled(const ControlOptions& o, std::istream& in, std::ostream& out, std::ostream& err) {
    SimOptions m = o.match;
    StateLine state;
    std::array<char, 256> line{};
    long long lineNumber = 0;
    std::string error;
    m.onStep = [&](long long step, eng::HeadlessBackend& backend) {
        if (step % o.every != 0) return true;
        std::string_view s = state.write(step, m.people);
        out.write(s.data(), static_cast<std::streamsize>(s.size()));
        // Without the flush the client could wait for a state still in the buffer while this side
        // waits for its answer.
        out.flush();
        for (int team = 0; team < 2; ++team) {
            if (!m.people[team]) continue;
            ++lineNumber;
            in.getline(line.data(), static_cast<std::streamsize>(line.size()));
            std::streamsize got = in.gcount();
            // An empty line does not count as closed input: its newline makes `got` 1, so it goes
            // on to the parser, which refuses it with 0 values.
            if (in.fail() && got == 0) {
                error = "the input closed before line " + std::to_string(lineNumber);
                return false;
            }
            if (in.fail()) {
                error = "input line " + std::to_string(lineNumber) + ": longer than " +
                        std::to_string(line.size() - 1) + " characters";
                return false;
            }
            // gcount counts the newline that ended the line.
            std::size_t length = static_cast<std::size_t>(got) - (in.eof() ? 0 : 1);
            PersonInput person;
            if (!parseInputLine({line.data(), length}, person, error)) {
                error = "input line " + std::to_string(lineNumber) + " (team " + std::to_string(team + 1) +
                        "): " + error;
                return false;
            }
            applyInput(person, team, backend);
        }
        return true;
    };
    SimResult r = runMatch(m);
    if (r.stopped) {
        err << "control: " << error << "\n";
        return 2;
    }
    out << toJson(m, r) << std::endl;
    return r.fulltime ? 0 : 1;
}
