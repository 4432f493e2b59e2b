#!/usr/bin/env python3
"""Reference persons for `elevens-headless control`: simple players that steer team 1
against the computer through the state lines and input lines of the protocol.

  scripts/persons.py STRATEGY [--bin PATH] [--script FILE] [CONTROL OPTIONS ...]

plays one match with STRATEGY (idle, dribble, pass or mixed) and prints its summary line.
--script FILE writes what the person did as an input script: `sim --human-script FILE`
and `elevens --watch --script FILE` with the same options play the same match again.
The control options (--seed, --home, --away, --formations, --difficulty) go to the command;
the person plays team 1 and decides every 10 physics steps (0.2 s), so --side and --every
are his own.
"""
import json
import math
import os
import subprocess
import sys

STRATEGIES = ("idle", "dribble", "pass", "mixed")
EVERY = 10
HALF_LENGTH = 52.5  # the goal lines are at z = +-52.5, the touchlines at x = +-34
POST = 3.57
# The steered player's actions that wait for the person's button: he takes the throw-in,
# the penalty or the free kick.
TAKE_THROW_IN, TAKE_PENALTY, TAKE_FREE_KICK = 110, 211, 212
REST = "0 0 0 0 0"


def unit(x, z):
    d = math.hypot(x, z)
    return (x / d, z / d) if d > 1e-6 else (0.0, 0.0)


class Moment:
    """One state line, read for team 1's person."""

    def __init__(self, s):
        self.open = s["play"]["open"]
        self.action = s["play"]["action"]
        self.ball = s["ball"]["pos"]
        self.vel = s["ball"]["vel"]
        self.holded = s["ball"]["holded"]
        self.attack = s["attack"][0]
        self.right = s["screen"]["right"]
        self.up = s["screen"]["up"]
        self.me_number = s["steered"][0]
        self.candidate_number = s["candidate"][0]
        self.mates, self.opponents = {}, []
        self.my_action = None
        for team, number, x, z, _roty, action, on, _mark in s["players"]:
            if not on:
                continue
            if team == 1:
                self.mates[number] = (x, z)
                if number == self.me_number:
                    self.my_action = action
            elif team == 2:
                self.opponents.append((x, z, number + 11))
        self.me = self.mates.get(self.me_number)
        self.candidate = self.mates.get(self.candidate_number)
        self.goal = (0.0, HALF_LENGTH * self.attack)

    def have_ball(self):
        return self.me is not None and self.holded == self.me_number

    def opponent_has_ball(self):
        return self.holded >= 11

    def to_goal(self):
        return math.dist(self.me, self.goal)

    def ahead(self, p):
        """How far p is up the pitch, towards the goal team 1 attacks."""
        return p[1] * self.attack

    def nearest_opponent(self, ahead_only=None):
        best = None
        for x, z, key in self.opponents:
            d = math.dist(self.me, (x, z))
            if ahead_only and (x - self.me[0]) * ahead_only[0] + (z - self.me[1]) * ahead_only[1] < 0.3 * d:
                continue
            if best is None or d < best[0]:
                best = (d, x, z, key)
        return best

    def stick(self, wx, wz):
        """The stick that runs the steered player along world direction (wx, wz)."""
        sx = wx * self.right[0] + wz * self.right[1]
        sy = wx * self.up[0] + wz * self.up[1]
        sx, sy = unit(sx, sy)
        return max(-1.0, min(1.0, sx)), max(-1.0, min(1.0, sy))


def line(stick=(0.0, 0.0), pass_=False, shot=False, tackle=False):
    return "%.3f %.3f %d %d %d" % (stick[0], stick[1], pass_, shot, tackle)


def far_post(m):
    """A point inside the post farther from the man on the ball."""
    side = -1.0 if m.me[0] > 0 else 1.0
    return (side * (POST - 0.9), m.goal[1])


def aim(m, target):
    return m.stick(target[0] - m.me[0], target[1] - m.me[1])


def shoot(m):
    return line(aim(m, far_post(m)), shot=True)


def dribble(m):
    """At goal, veering from the nearest opponent in the way, kept off the touchlines."""
    gx, gz = unit(m.goal[0] - m.me[0], m.goal[1] - m.me[1])
    wx, wz = gx, gz
    near = m.nearest_opponent(ahead_only=(gx, gz))
    if near and near[0] < 9:
        ox, oz = unit(near[1] - m.me[0], near[2] - m.me[1])
        # Sideways, away from him: the perpendicular on his far side.
        px, pz = -gz, gx
        if px * ox + pz * oz > 0:
            px, pz = -px, -pz
        w = 1.6 * (9 - near[0]) / 9
        wx, wz = gx + w * px, gz + w * pz
    if abs(m.me[0]) > 27 and wx * m.me[0] > 0:
        wx = -0.4 * math.copysign(1, m.me[0])
    return line(m.stick(wx, wz))


def chase(m):
    """Without the ball: run at where it is going, tackle a holder within reach."""
    bx, bz = m.ball[0] + 0.3 * m.vel[0], m.ball[2] + 0.3 * m.vel[2]
    tackle = False
    if m.opponent_has_ball():
        for x, z, key in m.opponents:
            if key == m.holded and math.dist(m.me, (x, z)) < 1.5:
                tackle = True
    return line(m.stick(bx - m.me[0], bz - m.me[1]), tackle=tackle)


def restart(m):
    """A set piece the person takes: shoot from close, else kick or throw up the pitch."""
    if m.my_action not in (TAKE_THROW_IN, TAKE_PENALTY, TAKE_FREE_KICK):
        return REST
    if m.my_action == TAKE_PENALTY or (m.my_action == TAKE_FREE_KICK and m.to_goal() < 28):
        return shoot(m)
    # The taker's pass looks for a team-mate along the stick: point it up the pitch, inwards.
    return line(m.stick(-0.3 * math.copysign(1, m.me[0]), m.attack), pass_=True)


def decide(strategy, m):
    if strategy == "idle" or m.me is None:
        return REST
    if not m.open:
        return restart(m)
    if not m.have_ball():
        return chase(m)
    near = m.nearest_opponent()
    pressed = near is not None and near[0] < 3.5
    if strategy == "dribble":
        return shoot(m) if m.to_goal() < 20 else dribble(m)
    # The blue ring's man, when a pass can reach him: nobody of theirs near him or the lane.
    open_mate = m.candidate is not None and free(m, m.candidate, 3) and lane_clear(m, m.candidate, 1.5)
    if strategy == "pass":
        if m.to_goal() < 20:
            return shoot(m)
        ahead = open_mate and m.ahead(m.candidate) > m.ahead(m.me) + 3
        if ahead or (open_mate and pressed):
            return line(aim(m, m.candidate), pass_=True)
        return dribble(m)
    # mixed: the pass is for when he is pressed
    if m.to_goal() < 22:
        return shoot(m)
    if near is not None and near[0] < 2.5 and open_mate:
        return line(aim(m, m.candidate), pass_=True)
    return dribble(m)


def free(m, p, reach):
    """Nobody of theirs within `reach` metres of p."""
    return all(math.dist(p, (x, z)) >= reach for x, z, _key in m.opponents)


def lane_clear(m, p, width):
    """Nobody of theirs within `width` metres of the ball's way from the man on it to p."""
    (ax, az), (bx, bz) = m.me, p
    dx, dz = bx - ax, bz - az
    length2 = max(dx * dx + dz * dz, 1e-6)
    for x, z, _key in m.opponents:
        t = max(0.0, min(1.0, ((x - ax) * dx + (z - az) * dz) / length2))
        if math.dist((ax + t * dx, az + t * dz), (x, z)) < width:
            return False
    return True


def binary():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    return os.path.join(root, "build", "release", "elevens-headless")


def as_script(inputs, out):
    """The input lines, each sent after the step it names, as script events at the frame
    (60 a second) whose first physics step (50 a second) is the next one."""
    out.write("# a reference person's match, for sim --human-script or elevens --watch --script\n")
    for step, text in inputs:
        x, y, pass_, shot, tackle = text.split()
        frame = math.ceil(step * 1.2)
        # The named vertical axis grows downwards on the screen, the stick's y upwards.
        out.write("%d axis Horizontal %s\n%d axis Vertical %g\n" % (frame, x, frame, 0.0 - float(y)))
        for name, down in (("Fire1", pass_), ("Fire2", shot), ("Jump", tackle)):
            out.write("%d button %s %s\n" % (frame, name, "down" if down == "1" else "up"))


def play(strategy, options, exe=None, script=None):
    """Plays one match of `strategy` on team 1; returns the summary as a dict. With
    `script` (a text file), writes the person's input to it as a script."""
    cmd = [exe or binary(), "control", "--every", str(EVERY), *options]
    inputs = []
    proc = subprocess.Popen(cmd, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            text=True, bufsize=1)
    summary = None
    try:
        for text in proc.stdout:
            s = json.loads(text)
            if "fulltime" in s:
                summary = s
                break
            text = decide(strategy, Moment(s))
            if script:
                inputs.append((s["step"], text))
            proc.stdin.write(text + "\n")
            proc.stdin.flush()
    except BrokenPipeError:
        pass  # the command has stopped reading: its status and stderr say why
    finally:
        try:
            proc.stdin.close()
        except BrokenPipeError:
            pass
        err = proc.stderr.read()
        proc.wait()
    if summary is None:
        raise RuntimeError("control ended without a summary (status %d): %s" % (proc.returncode, err.strip()))
    if script:
        as_script(inputs, script)
    return summary


def main(argv):
    if not argv or argv[0] not in STRATEGIES:
        print("usage: scripts/persons.py %s [--bin PATH] [--script FILE] [CONTROL OPTIONS ...]" % "|".join(STRATEGIES),
              file=sys.stderr)
        return 2
    strategy, rest, exe = argv[0], argv[1:], None
    if "--bin" in rest:
        k = rest.index("--bin")
        if k + 1 >= len(rest):
            print("persons: --bin needs a path", file=sys.stderr)
            return 2
        exe = rest[k + 1]
        del rest[k:k + 2]
    script = None
    if "--script" in rest:
        k = rest.index("--script")
        if k + 1 >= len(rest):
            print("persons: --script needs a file", file=sys.stderr)
            return 2
        try:
            script = open(rest[k + 1], "w")
        except OSError as e:
            print("persons: cannot write the script: %s" % e, file=sys.stderr)
            return 2
        del rest[k:k + 2]
    for own in ("--side", "--every"):
        if own in rest:
            print("persons: %s is the person's own (team 1, a decision every %d steps)" % (own, EVERY),
                  file=sys.stderr)
            return 2
    try:
        print(json.dumps(play(strategy, rest, exe, script), separators=(",", ":")))
    except (RuntimeError, OSError) as e:
        print("persons: %s" % e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
