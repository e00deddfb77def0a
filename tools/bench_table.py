"""Prints the benchmark table of tools/bench from the JSON files of one run."""
import json
import os
import platform
import sys

# (figure, file, benchmark, reference benchmark or None, goal, bar, unit): with a reference the goal
# and bar are ratios, without one they are times in the unit.
ROWS = [
    ("ride frame 1280x720 / clear + one draw of its triangles", "render_bench", "BM_RideFrame",
     "BM_Reference_ClearAndOneDraw", 1.2, 1.5, "ms"),
    ("ride frame, wave moving / clear + one draw", "render_bench", "BM_RideFrame_WaveMoving",
     "BM_Reference_ClearAndOneDraw", 1.2, 1.5, "ms"),
    ("ride frame, low graphics / clear + one draw", "render_low_bench", "BM_RideFrame",
     "BM_Reference_ClearAndOneDraw", 1.2, 1.5, "ms"),
    ("ride fixed step mid-ride / its five ray casts", "ride_bench", "BM_RideStep_MidRide",
     "BM_RideStepRays_MidRide", None, None, "us"),
    ("ride fixed step mid-ride", "ride_bench", "BM_RideStep_MidRide", None, 50, 150, "us"),
    ("scene reload for the next wave", "ride_bench", "BM_RideSceneReload", None, 10, 30, "ms"),
    ("every music track synthesised / the menu's track alone", "audio_bench", "BM_BuildMusicClips", "BM_BuildMusicClipMenu", None,
     None, "ms"),
    ("every sound clip synthesised (effects + music)", "audio_bench",
     ["BM_BuildEffectClips", "BM_BuildMusicClips"], None, 100, 300, "ms"),
    ("every sound clip synthesised together, as a start-up makes them", "audio_bench", "BM_MakeAudioClips",
     None, None, None, "ms"),
    ("every sound clip read from the cache", "audio_bench", "BM_LoadAudioClipsFromCache", None, None, None,
     "ms"),
    ("engine frame, 1000 objects / plain loop over their components", "engine_bench",
     "BM_EngineFrame_1000Objects", "BM_PlainLoop_2000Components", None, None, "us"),
    ("score report / bare insert", "services_bench", "BM_ReportScore", "BM_BareInsert", None, None, "ms"),
]

SCALE = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}  # to milliseconds


def load(folder):
    times = {}
    for name in os.listdir(folder):
        if not name.endswith("_bench.json"):
            continue
        with open(os.path.join(folder, name)) as f:
            data = json.load(f)
        found = {}
        for b in data.get("benchmarks", []):
            if b.get("error_occurred"):
                continue
            # Without the timing markers (/real_time, /process_time) a benchmark's name ends with.
            key = "/".join(p for p in b.get("run_name", b["name"]).split("/")
                           if p not in ("real_time", "process_time"))
            median = b.get("run_type") == "aggregate" and b.get("aggregate_name") == "median"
            if b.get("run_type") == "aggregate" and not median:
                continue
            if median or key not in found:
                found[key] = b["real_time"] * SCALE[b.get("time_unit", "ns")]
        times[name[: -len(".json")]] = found
    return times


def fmt(ms, unit):
    value = ms / SCALE[unit]
    return f"{value:.3g} {unit}" if value < 100 else f"{value:.0f} {unit}"


def main(folder):
    times = load(folder)
    rows = []
    for figure, file, bench, ref, goal, bar, unit in ROWS:
        names = bench if isinstance(bench, list) else [bench]
        got = [times.get(file, {}).get(n) for n in names]
        if any(g is None for g in got):
            rows.append((figure, "missing", "", "", ""))
            continue
        value = sum(got)
        if ref:
            r = times.get(file, {}).get(ref)
            if r is None:
                rows.append((figure, fmt(value, unit), "missing", "", ""))
                continue
            ratio = value / r
            target = f"<= {goal}x (bar {bar}x)" if goal else ""
            mark = "" if goal is None else ("goal" if ratio <= goal else "bar" if ratio <= bar else "OVER")
            rows.append((figure, fmt(value, unit), fmt(r, unit), f"{ratio:.2f}x", f"{target} {mark}".strip()))
        else:
            ms_goal, ms_bar = (goal * SCALE[unit], bar * SCALE[unit]) if goal else (None, None)
            mark = "" if goal is None else ("goal" if value <= ms_goal else "bar" if value <= ms_bar else "OVER")
            target = f"<= {goal} {unit} (bar {bar} {unit})" if goal else ""
            rows.append((figure, fmt(value, unit), "", "", f"{target} {mark}".strip()))
    start = os.path.join(folder, "startup.json")
    if os.path.exists(start):
        with open(start) as f:
            s = json.load(f)
        cold, warm = s["cold_ms"], s["warm_ms"]
        rows.append(("start to first frame and out, fresh data folder (headless)", f"{cold} ms", "", "",
                     "<= 600 ms (bar 1000 ms) " + ("goal" if cold <= 600 else "bar" if cold <= 1000 else "OVER")))
        rows.append(("start to first frame and out, sound cache in place", f"{warm} ms", f"{cold} ms",
                     f"{warm / cold:.2f}x" if cold else "", ""))
        if "window_cold_ms" in s:
            wcold, wwarm = s["window_cold_ms"], s["window_warm_ms"]
            rows.append(("start to first frame and out in a window, fresh data folder (offscreen driver)",
                         f"{wcold} ms", "", "",
                         "<= 600 ms (bar 1000 ms) " + ("goal" if wcold <= 600 else "bar" if wcold <= 1000 else "OVER")))
            rows.append(("start to first frame and out in a window, sound cache in place", f"{wwarm} ms",
                         f"{wcold} ms", f"{wwarm / wcold:.2f}x" if wcold else "", ""))
    print()
    print(f"Machine: {platform.machine()}, {os.cpu_count()} cores, LP_NUM_THREADS="
          f"{os.environ.get('LP_NUM_THREADS', 'unset (the driver picks)')}")
    print("| Figure | measured | reference | ratio | goal |")
    print("|---|---|---|---|---|")
    for r in rows:
        print("| " + " | ".join(r) + " |")


if __name__ == "__main__":
    main(sys.argv[1])
