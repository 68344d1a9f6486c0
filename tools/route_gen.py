#!/usr/bin/env python3
"""Writes the level content of the two level scenes (assets/levels/city.json and offroad.json).

Routes are authored here as centre-line corner points; each file holds what its scene needs at run time:
the road graph, the traffic-light posts, and for each of the five levels the lane path the bus follows
(corners rounded), the start and stop poses, every trigger volume with its tag, centre, size and heading,
and the traffic's waypoint loops. Run it again after changing a route; the JSON files are what the game
reads, once, when the scene is built.

Axes: y up, a heading (yaw, degrees) of 0 faces +z, 90 faces +x; "right" of a heading is
(cos yaw, 0, -sin yaw). Traffic keeps to the right.
"""
import json
import math
import os

GRID = 80.0  # City block pitch (street centre lines at multiples of this)
LANE = 3.0  # City: the bus lane sits this far right of the street centre line
CITY_CORNER_R = 14.0
OFFROAD_CORNER_R = 28.0
HINT_BEFORE = 35.0  # a direction hint sits this far before its turn
# A hint never sits nearer a leg's start than this: a bus standing on the stop pose reaches 6.4 m ahead
# of it, so a turn just after the middle stop is announced as the bus pulls away.
HINT_MIN = 10.0
STOP_DEPTH = 10.0
GUARD_POST = (0.0, 40.0)  # City: every route passes the guard post on the avenue x = 0


def norm(v):
    d = math.hypot(v[0], v[1])
    return (v[0] / d, v[1] / d)


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1])


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


def mul(a, s):
    return (a[0] * s, a[1] * s)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1]


def right_of(d):  # d = (x, z)
    return (d[1], -d[0])


def yaw_of(d):
    return math.degrees(math.atan2(d[0], d[1]))


def lane_offset(points, off):
    """Offsets a corner polyline to the right by `off`, mitring the corners."""
    if off == 0:
        return list(points)
    dirs = [norm(sub(points[i + 1], points[i])) for i in range(len(points) - 1)]
    out = [add(points[0], mul(right_of(dirs[0]), off))]
    for i in range(1, len(points) - 1):
        r1, r2 = right_of(dirs[i - 1]), right_of(dirs[i])
        k = off / (1.0 + dot(dirs[i - 1], dirs[i]))
        out.append(add(points[i], mul(add(r1, r2), k)))
    out.append(add(points[-1], mul(right_of(dirs[-1]), off)))
    return out


def round_corners(points, radius):
    """Replaces every inner corner by a quadratic curve tangent to both segments."""
    out = [points[0]]
    for i in range(1, len(points) - 1):
        a, p, b = points[i - 1], points[i], points[i + 1]
        d1, d2 = norm(sub(p, a)), norm(sub(b, p))
        phi = math.acos(max(-1.0, min(1.0, dot(d1, d2))))
        if phi < 1e-3:
            out.append(p)
            continue
        t = min(radius * math.tan(phi / 2), 0.45 * math.dist(a, p), 0.45 * math.dist(p, b))
        s, e = sub(p, mul(d1, t)), add(p, mul(d2, t))
        n = max(4, int(math.ceil(t * phi / 2.0)))
        for k in range(n + 1):
            u = k / n
            q = add(add(mul(s, (1 - u) ** 2), mul(p, 2 * u * (1 - u))), mul(e, u * u))
            out.append(q)
    out.append(points[-1])
    return out


class Path:
    def __init__(self, pts):
        self.pts = pts
        self.cum = [0.0]
        for i in range(1, len(pts)):
            self.cum.append(self.cum[-1] + math.dist(pts[i - 1], pts[i]))

    @property
    def length(self):
        return self.cum[-1]

    def at(self, s):
        """Point and unit direction at distance s along the path."""
        s = max(0.0, min(self.length, s))
        for i in range(1, len(self.pts)):
            if self.cum[i] >= s or i == len(self.pts) - 1:
                seg = self.cum[i] - self.cum[i - 1]
                u = 0 if seg == 0 else (s - self.cum[i - 1]) / seg
                p = add(self.pts[i - 1], mul(sub(self.pts[i], self.pts[i - 1]), u))
                return p, norm(sub(self.pts[i], self.pts[i - 1]))
        raise AssertionError

    def bend_start(self, s_corner, d):
        """Where the path starts to bend away from heading d on its way to the corner at s_corner."""
        s = s_corner
        for i in range(len(self.pts) - 1, 0, -1):
            if self.cum[i] > s_corner:
                continue
            seg = norm(sub(self.pts[i], self.pts[i - 1]))
            if dot(seg, d) > math.cos(math.radians(2.0)):
                return self.cum[i]
            s = self.cum[i - 1]
        return s

    def distance_of(self, q):
        """Distance along the path of the point nearest to q."""
        best, best_s = 1e18, 0.0
        for i in range(1, len(self.pts)):
            a, b = self.pts[i - 1], self.pts[i]
            ab = sub(b, a)
            L2 = dot(ab, ab)
            u = 0 if L2 == 0 else max(0.0, min(1.0, dot(sub(q, a), ab) / L2))
            p = add(a, mul(ab, u))
            d = math.dist(p, q)
            if d < best:
                best, best_s = d, self.cum[i - 1] + u * math.sqrt(L2)
        return best_s, best


def r2(v):
    return round(v, 2)


def volume(leg, tag, path, s, size, name=None, center=None, yaw=None):
    p, d = path.at(s)
    if center is not None:
        p = center
    v = {"leg": leg, "tag": tag, "center": [r2(p[0]), r2(size[1] / 2), r2(p[1])],
         "size": list(size), "yaw": r2(yaw if yaw is not None else yaw_of(d))}
    if name:
        v["name"] = name
    return v


def turn_hints(leg, corners, path, city):
    """A hint volume before each turn: Left or Right by the turn, Straight through a crossing passed."""
    out = []
    for i in range(1, len(corners) - 1):
        d1, d2 = norm(sub(corners[i], corners[i - 1])), norm(sub(corners[i + 1], corners[i]))
        angle = math.degrees(math.acos(max(-1.0, min(1.0, dot(d1, d2)))))
        s_corner, _ = path.distance_of(corners[i])
        s = max(s_corner - HINT_BEFORE, HINT_MIN)
        if s + 1.0 > path.bend_start(s_corner, d1):
            continue  # no room for a hint on the straight before this bend
        if angle >= 25:
            tag = "Right" if dot(d2, right_of(d1)) > 0 else "Left"
        else:
            tag = "Straight"
        out.append(volume(leg, tag, path, s, [9, 5, 2]))
    if city:  # crossings passed straight on, along each straight segment
        for i in range(len(corners) - 1):
            a, b = corners[i], corners[i + 1]
            d = norm(sub(b, a))
            L = math.dist(a, b)
            k = 1
            while k * GRID < L + 1e-6:
                q = add(a, mul(d, k * GRID))
                k += 1
                on_grid = abs(q[0] / GRID - round(q[0] / GRID)) < 1e-6 and abs(q[1] / GRID - round(q[1] / GRID)) < 1e-6
                if not on_grid or math.dist(q, b) < 1e-6:
                    continue
                s_cross, _ = path.distance_of(q)
                if s_cross - HINT_BEFORE > 8:
                    out.append(volume(leg, "Straight", path, s_cross - HINT_BEFORE, [9, 5, 2]))
    return out


def build(mode, level, corners, mid_index, checkpoints, extra):
    city = mode == "city"
    leg_corners = [corners[: mid_index + 1], corners[mid_index:]]
    if not city:
        # The bus leaves the middle stop the way it arrived: the second leg runs straight on a little
        # before it bends, so a bus set on the stop pose is already lined up with its road.
        a, m = corners[mid_index - 1], corners[mid_index]
        ahead = add(m, mul(norm(sub(m, a)), 30.0))
        leg_corners[1] = [m, ahead] + corners[mid_index + 1:]
    paths = []
    for lc in leg_corners:
        lane = lane_offset(lc, LANE if city else 0.0)
        paths.append(Path(round_corners(lane, CITY_CORNER_R if city else OFFROAD_CORNER_R)))
    start_p, start_d = paths[0].at(0)
    data = {"mode": mode, "level": level,
            "start": {"position": [r2(start_p[0]), 0.0, r2(start_p[1])], "yaw": r2(yaw_of(start_d))},
            "legs": [], "stops": [], "volumes": []}
    for leg, path in enumerate(paths):
        data["legs"].append({"path": [[r2(p[0]), r2(p[1])] for p in path.pts], "length": r2(path.length)})
        end_p, end_d = path.at(path.length)
        tag = "Mid" if leg == 0 else "Finish"
        data["stops"].append({"tag": tag, "pose": {"position": [r2(end_p[0]), 0.0, r2(end_p[1])],
                                                   "yaw": r2(yaw_of(end_d))},
                              "volume": volume(leg, tag, path, path.length - STOP_DEPTH / 2, [9, 5, STOP_DEPTH])})
        for frac in checkpoints[leg]:
            data["volumes"].append(volume(leg, "Checkpoint", path, frac * path.length, [9, 5, 2]))
        data["volumes"] += turn_hints(leg, leg_corners[leg], path, city)
    for item in extra:
        leg, tag, frac = item
        path = paths[leg]
        if tag == "Guard_Room" and city:
            s, miss = path.distance_of(GUARD_POST)
            assert miss < LANE + 0.5, f"{mode} {level}: route misses the guard post"
            _, d = path.at(s)
            data["volumes"].append(volume(leg, tag, path, s, [16, 6, 10], center=GUARD_POST,
                                          yaw=0.0 if abs(d[1]) > abs(d[0]) else 90.0))
        else:
            size = [10, 6, 10] if tag == "Guard_Room" else [9, 5, 2]
            data["volumes"].append(volume(leg, tag, path, frac * path.length, size))
    data["expected_coins"] = 30 * sum(1 for v in data["volumes"] if v["tag"] == "Checkpoint") * (1 if city else 0) \
        + 1100 - (50 if city and level == 4 else 0)
    return data


def g(i, j):
    return (i * GRID, j * GRID)


CITY = [
    # corners (street centre lines), index of the middle stop, checkpoint fractions per leg, extras
    ([(-160, -200), g(-2, 0), g(0, 0), (0, 120), g(0, 2), g(2, 2), (160, 40)], 3,
     ([0.2, 0.5, 0.8], [0.35, 0.7]), [(0, "Guard_Room", 0), (0, "L1P1", 0.3)]),
    ([(200, -80), g(0, -1), g(0, 1), (-120, 80), g(-2, 1), g(-2, 3), (-40, 240)], 3,
     ([0.15, 0.4, 0.62, 0.85], [0.3, 0.75]), [(0, "Guard_Room", 0), (0, "L2P1", 0.25)]),
    ([(-200, 80), g(0, 1), g(0, 0), (120, 0), g(2, 0), g(2, -2), (40, -160)], 3,
     ([0.2, 0.55, 0.85], [0.25, 0.5, 0.8]), [(0, "Guard_Room", 0), (0, "L3P1", 0.4)]),
    ([(120, 160), g(0, 2), g(0, -1), (-120, -80), g(-2, -1), g(-2, -2), (-40, -160)], 3,
     ([0.3, 0.8], [0.3, 0.7]), [(0, "Guard_Room", 0), (0, "L4P1", 0.2)]),
    ([(-200, -160), g(-1, -2), g(-1, 0), g(0, 0), g(0, 1), (120, 80), g(2, 1), g(2, 3), (40, 240)], 5,
     ([0.15, 0.45, 0.9], [0.3, 0.6]), [(0, "Guard_Room", 0)]),
]

OFFROAD = [
    ([(0, -300), (30, -200), (-20, -100), (40, 0), (100, 80), (60, 180), (140, 260)], 3),
    ([(-200, -250), (-120, -180), (-150, -60), (-60, 20), (0, 120), (-80, 220), (-20, 300)], 3),
    ([(250, -200), (180, -120), (220, -20), (140, 60), (180, 160), (100, 240), (160, 320)], 3),
    ([(-300, 100), (-200, 140), (-120, 80), (-20, 130), (80, 90), (160, 150), (260, 110)], 3),
    ([(300, -300), (200, -260), (120, -320), (20, -270), (-80, -320), (-180, -250), (-280, -300)], 3),
]


def city_graph():
    nodes, edges = [], []
    n = 3
    index = {}
    for i in range(-n, n + 1):
        for j in range(-n, n + 1):
            index[(i, j)] = len(nodes)
            nodes.append([i * GRID, 0.0, j * GRID])
    for (i, j), k in index.items():
        if (i + 1, j) in index:
            edges.append([k, index[(i + 1, j)]])
        if (i, j + 1) in index:
            edges.append([k, index[(i, j + 1)]])
    return {"nodes": nodes, "edges": edges}


def offroad_graph(levels):
    nodes, edges = [], []
    for data in levels:
        for leg in data["legs"]:
            pts = leg["path"][::3] + [leg["path"][-1]]
            base = len(nodes)
            for p in pts:
                nodes.append([p[0], 0.0, p[1]])
            for k in range(len(pts) - 1):
                edges.append([base + k, base + k + 1])
    return {"nodes": nodes, "edges": edges}


# ---- traffic --------------------------------------------------------------------------------------------
#
# City cars drive clockwise round single blocks in the right-hand lanes, turning right at every corner, so
# no two loops ever cross: the loops of neighbouring blocks use the two lanes of the street between them,
# and each corner's turn stays in its own quarter of the crossing. A block's loop is one of a level's when
# the level's route runs along one of the block's streets, and it is left out when it would pass the bus's
# start, one of the level's stops or the guard post. Off-road cars drive a stretch of a track out in its
# right lane and back in the other, turning at each end; the bus keeps to the track's middle.

SIGNAL_BACK = 9.6  # City: a signal post (and its stop line) stands this far before the crossing's middle
SIGNAL_SIDE = 7.2  # on the pavement, this far right of the street's centre line
TRAFFIC_CORNER_R = 6.0
TRAFFIC_SPACING = 6.0  # metres between two waypoints on a straight
CITY_LOOPS_PER_LEVEL = 4
CITY_CARS_PER_LOOP = 3
CITY_CLEAR_OF_STOPS = 14.0  # a loop keeps this far from the level's stop volumes
CITY_CLEAR_OF_START = 24.0  # and from the bus's start
OFFROAD_LANE = 3.4  # a car's middle from the track's: it passes the bus (in the middle) a metre apart
OFFROAD_RETURN = 26.0  # the way back runs across country this far right of the track
OFFROAD_CLEAR_OF_TRACKS = 12.0
OFFROAD_CARS_PER_LOOP = 3
OFFROAD_STRETCH = 110.0
OFFROAD_CLEAR_OF_ENDS = 45.0  # a stretch keeps this far from its leg's ends (the stops and the start)
OFFROAD_CLEAR_OF_GUARD = 25.0
OFFROAD_CLEAR_OF_OTHERS = 15.0  # from another level's stretch (their tracks cross)
OFFROAD_SIGNAL_SIDE = 12.5  # a signal post right of the track, out of a wandering bus's way; its line lies across the track
OFFROAD_SIGNALS = 4  # per level, one on each traffic stretch and the rest spread along the legs
OFFROAD_SIGNAL_CLEAR = 30.0  # a post keeps this far from the level's volumes and from every other post
OFFROAD_SIGNAL_FROM_TRACKS = 20.0  # and from every other track: its stop line lies across its own alone
OFFROAD_SIGNAL_STRAIGHT = 10.0  # the track runs straight this far either side of a post (within 8 degrees)


def round_loop(corners, radius):
    """A closed corner polygon with every corner rounded (the loop's last point is not the first again)."""
    n = len(corners)
    ring = [corners[-1]] + list(corners) + [corners[0]]
    pts = round_corners(ring, radius)[1:-1]
    # Drop the duplicates the rounding leaves where two curves meet.
    out = []
    for p in pts:
        if not out or math.dist(p, out[-1]) >= 0.6:
            out.append(p)
    if math.dist(out[0], out[-1]) < 0.6:
        out.pop()
    assert len(out) >= n
    return out


def subdivide_loop(points, spacing):
    """Adds points along the long sides so no two neighbours are more than `spacing` apart."""
    out = []
    for i, a in enumerate(points):
        b = points[(i + 1) % len(points)]
        k = max(1, int(math.ceil(math.dist(a, b) / spacing)))
        for j in range(k):
            out.append(add(a, mul(sub(b, a), j / k)))
    return out


def loop_json(points, cars, height=0.0):
    return {"waypoints": [[r2(p[0]), height, r2(p[1])] for p in points], "cars": cars, "move_speed": 10}


def segment_distance(p, a, b):
    ab = sub(b, a)
    L2 = dot(ab, ab)
    u = 0 if L2 == 0 else max(0.0, min(1.0, dot(sub(p, a), ab) / L2))
    return math.dist(p, add(a, mul(ab, u)))


def ring_distance(p, pts):
    return min(segment_distance(p, pts[i], pts[(i + 1) % len(pts)]) for i in range(len(pts)))


def city_block_loop(i, j):
    x0, x1, z0, z1 = i * GRID, (i + 1) * GRID, j * GRID, (j + 1) * GRID
    corners = [(x0 + LANE, z1 - LANE), (x1 - LANE, z1 - LANE), (x1 - LANE, z0 + LANE), (x0 + LANE, z0 + LANE)]
    return subdivide_loop(round_loop(corners, TRAFFIC_CORNER_R), TRAFFIC_SPACING)


def route_points(data, spacing=2.0):
    """The route's lane path, a point every `spacing` metres."""
    out = []
    for leg in data["legs"]:
        path = Path([tuple(p) for p in leg["path"]])
        out += [path.at(k * spacing)[0] for k in range(int(path.length / spacing) + 1)]
    return out


def city_traffic(data):
    """The level's loops: the blocks its route runs past, nearest the route's middle first."""
    route = route_points(data)
    start = (data["start"]["position"][0], data["start"]["position"][2])
    stops = [(s["volume"]["center"][0], s["volume"]["center"][2]) for s in data["stops"]]
    candidates = []
    n = 3
    for i in range(-n, n):
        for j in range(-n, n):
            x0, x1, z0, z1 = i * GRID, (i + 1) * GRID, j * GRID, (j + 1) * GRID
            if j == 0 and (x0 == 0 or x1 == 0):
                continue  # the guard post's barrier spans the avenue x = 0 between z = 0 and 80
            loop = city_block_loop(i, j)
            # Along the route: the route's lane runs in one of the block's streets.
            beside = sum(1 for p in route if ring_distance(p, loop) < LANE * 2 + 0.5)
            if beside < 15:  # 30 m of the route at least
                continue
            if ring_distance(start, loop) < CITY_CLEAR_OF_START:
                continue
            if any(ring_distance(s, loop) < CITY_CLEAR_OF_STOPS for s in stops):
                continue
            candidates.append((-beside, i, j, loop))
    candidates.sort()
    chosen = candidates[:CITY_LOOPS_PER_LEVEL]
    assert len(chosen) * CITY_CARS_PER_LOOP >= 8, f"city: too few traffic loops along the route ({len(chosen)})"
    return [loop_json(loop, CITY_CARS_PER_LOOP) for _, _, _, loop in chosen]


def city_lights(levels):
    """Signal posts on every approach of every crossing a route runs through or turns at."""
    n = 3
    crossings = set()
    for data in levels:
        route = route_points(data)
        for i in range(-n + 1, n):
            for j in range(-n + 1, n):
                node = (i * GRID, j * GRID)
                if any(math.dist(p, node) < LANE * 2 for p in route):
                    crossings.add((i, j))
    posts = []
    for i, j in sorted(crossings):
        node = (i * GRID, j * GRID)
        for di, dj in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            if abs(i - di) > n or abs(j - dj) > n:
                continue
            d = (float(di), float(dj))  # the heading of the traffic coming in from the neighbour behind
            at = add(sub(node, mul(d, SIGNAL_BACK)), mul(right_of(d), SIGNAL_SIDE))
            posts.append({"position": [r2(at[0]), 0.15, r2(at[1])], "yaw": r2(yaw_of(mul(d, -1.0)))})
    return posts


def no_reversals(points):
    """Drops the points that would turn the line back on itself (an offset curve folds inside a bend)."""
    out = [points[0]]
    for p in points[1:]:
        if math.dist(p, out[-1]) < 1.0:
            continue
        while len(out) >= 2 and dot(sub(p, out[-1]), sub(out[-1], out[-2])) <= 0:
            out.pop()
        out.append(p)
    return out


def offroad_traffic(data, taken, tracks):
    """A stretch of the level's track on each leg, away from its ends and its guard room: out along the
    track's right lane, back across country on the same side, so a car never crosses the middle of the
    track where the bus drives. Away from the stretches other levels took (the Off-road traffic of every
    level drives at once) and from every other track."""
    loops = []
    guard = [(v["center"][0], v["center"][2]) for v in data["volumes"] if v["tag"] == "Guard_Room"]

    def ring_for(path, s0, length):
        stretch = [path.at(s0 + k * TRAFFIC_SPACING) for k in range(int(length / TRAFFIC_SPACING) + 1)]
        out = [add(p, mul(right_of(d), OFFROAD_LANE)) for p, d in stretch]
        back = no_reversals([add(p, mul(right_of(d), OFFROAD_RETURN)) for p, d in reversed(stretch)])
        return stretch, out, back

    def clear(stretch, back, own):
        if any(math.dist(p, g) <= OFFROAD_CLEAR_OF_GUARD for p, _ in stretch for g in guard):
            return False
        ring = [p for p, _ in stretch] + back
        if any(ring_distance(p, other) <= OFFROAD_CLEAR_OF_OTHERS for p in ring for other in taken):
            return False
        # The way back crosses no track, its own included.
        return all(min(segment_distance(p, t[i], t[i + 1]) for i in range(len(t) - 1)) > OFFROAD_CLEAR_OF_TRACKS
                   for p in back for t in tracks)

    for leg_index, leg in enumerate(data["legs"]):
        path = Path([tuple(p) for p in leg["path"]])
        found = None
        for length in (OFFROAD_STRETCH, 80.0, 60.0):
            s0 = OFFROAD_CLEAR_OF_ENDS
            while found is None and s0 + length < path.length - OFFROAD_CLEAR_OF_ENDS:
                stretch, out, back = ring_for(path, s0, length)
                if clear(stretch, back, path):
                    found = (out, back, s0 + length / 2)
                s0 += 10.0
            if found:
                break
        if not found:
            continue
        out, back, s_mid = found
        data.setdefault("signal_at", []).append((leg_index, s_mid))
        ring = subdivide_loop(round_loop(out + back, 8.0), TRAFFIC_SPACING)
        taken.append(ring)
        loops.append(loop_json(ring, OFFROAD_CARS_PER_LOOP))
    assert loops, "offroad: no stretch of track for traffic"
    return loops


def offroad_lights(levels, tracks):
    """Signal posts along each level's track, each facing the bus's way on the right verge, its stop line
    across the whole track: one on each traffic stretch (the stretch's cars queue at it, the bus waits
    beside them), then more where the track runs straight, as far as can be from the posts chosen, until
    the level has OFFROAD_SIGNALS. Clear of the level's volumes, of every other track and of the other
    levels' traffic (the posts of every level stand at once)."""
    rings = [[tuple(w[0::2]) for w in loop["waypoints"]] for data in levels for loop in data["traffic_loops"]]
    posts = []
    for data in levels:
        legs = [Path([tuple(p) for p in leg["path"]]) for leg in data["legs"]]
        own = [leg["path"] for leg in data["legs"]]
        others = [t for t in tracks if not any(t is o for o in own)]
        own_rings = [[tuple(w[0::2]) for w in loop["waypoints"]] for loop in data["traffic_loops"]]
        other_rings = [r for r in rings if r not in own_rings]
        # The turn hints stand at bends, where no post goes anyway.
        volumes = [(v["center"][0], v["center"][2]) for v in data["volumes"]
                   if v["tag"] not in ("Left", "Right", "Straight")]

        def usable(leg, s):
            p, d = legs[leg].at(s)
            if dot(legs[leg].at(s - OFFROAD_SIGNAL_STRAIGHT)[1], d) < math.cos(math.radians(8.0)) or \
                    dot(legs[leg].at(s + OFFROAD_SIGNAL_STRAIGHT)[1], d) < math.cos(math.radians(8.0)):
                return False
            if any(math.dist(p, v) < OFFROAD_SIGNAL_CLEAR for v in volumes):
                return False
            if any(math.dist(p, q) < OFFROAD_SIGNAL_CLEAR for q, _ in posts):
                return False
            if any(min(segment_distance(p, t[i], t[i + 1]) for i in range(len(t) - 1)) < OFFROAD_SIGNAL_FROM_TRACKS
                   for t in others):
                return False
            return all(ring_distance(p, r) > OFFROAD_CLEAR_OF_OTHERS + OFFROAD_SIGNAL_SIDE for r in other_rings)

        chosen = []
        for leg, s_mid in data.pop("signal_at", []):
            # Near the stretch's middle, where the track runs straight.
            for s in sorted((s_mid + k * 5.0 for k in range(-6, 7)), key=lambda s: abs(s - s_mid)):
                if usable(leg, s):
                    chosen.append(legs[leg].at(s))
                    posts.append(chosen[-1])
                    break
        spots = [(leg, OFFROAD_CLEAR_OF_ENDS + k * 5.0) for leg in range(len(legs))
                 for k in range(int((legs[leg].length - 2 * OFFROAD_CLEAR_OF_ENDS) / 5.0) + 1)]
        while len(chosen) < OFFROAD_SIGNALS:
            ok = [legs[leg].at(s) for leg, s in spots if usable(leg, s)]
            if not ok:
                break
            best = max(ok, key=lambda pd: min((math.dist(pd[0], q) for q, _ in chosen), default=0.0))
            chosen.append(best)
            posts.append(best)
        assert len(chosen) >= OFFROAD_SIGNALS, f"offroad: room for only {len(chosen)} signal posts on a level"
    out = []
    for p, d in posts:
        at = add(p, mul(right_of(d), OFFROAD_SIGNAL_SIDE))
        out.append({"position": [r2(at[0]), 0.0, r2(at[1])], "yaw": r2(yaw_of(mul(d, -1.0)))})
    return out


def level_file(mode, graph, levels):
    """One file per level scene: its road graph, traffic-light posts and the five levels' routes."""
    city = mode == "city"
    lights = city_lights(levels) if city else []
    taken = []
    tracks = [leg["path"] for data in levels for leg in data["legs"]]
    for data in levels:
        data["traffic_loops"] = city_traffic(data) if city else offroad_traffic(data, taken, tracks)
        del data["mode"], data["level"]
    if not city:
        lights = offroad_lights(levels, tracks)
    return {"mode": mode, "roads": graph, "traffic_lights": lights, "levels": levels}


def main():
    out_dir = os.path.join(os.path.dirname(__file__), "..", "assets", "levels")
    os.makedirs(out_dir, exist_ok=True)
    city_levels = [build("city", level, corners, mid, cps, extra)
                   for level, (corners, mid, cps, extra) in enumerate(CITY)]
    offroad_levels = [build("offroad", level, corners, mid, ([], []), [(0, "Guard_Room", 0.55)])
                      for level, (corners, mid) in enumerate(OFFROAD)]
    files = {"city": level_file("city", city_graph(), city_levels),
             "offroad": level_file("offroad", offroad_graph(offroad_levels), offroad_levels)}
    for mode, content in files.items():
        with open(os.path.join(out_dir, f"{mode}.json"), "w") as f:
            json.dump(content, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
