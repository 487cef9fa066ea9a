#!/usr/bin/env python3
"""Figures of the layering, for reviewing a change to the tree's structure.

  tools/layer-figures.py [folder...]       (default: every layer folder present)

For each folder: its files, and each unit's floor. A unit is a header with its source
(X.h and X.cpp); it stands on another unit of its folder when its header or its source
includes that unit's header. A unit that stands on none of its folder is on floor 0;
otherwise one floor above the highest it stands on (units that stand on one another in a
circle share a floor). Also: the includes that run back up (a file including a folder
above its own, or, inside engine/, a file of the request side including one of the
window models named in WINDOW_MODELS), and the longest source files of the tree.
"""
import os
import re
import sys
import time
from collections import defaultdict

LAYERS = ["platform", "foundation", "catalogue", "engine", "forms", "editor", "app"]
# The units of engine/ that were window models before forms/ existed (counted only then).
WINDOW_MODELS = {
    "MainWindowModel", "MainWindowCommands", "MainWindowLayout", "MainWindowClose",
    "MainWindowImages", "MainWindowTrees", "ParameterPanel", "PanelEvents", "IeMenuPanel",
    "DebugWindow", "DebugWindowModel", "MenuGrid", "Startup", "WindowSettings",
    "ProjectBrowse", "SearchSiteAnalysis", "EditorCalls", "ProjectPresetTree", "MainWindowLoad",
    "WindowModels",
}
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))


def sources(folder):
    out = []
    for base, dirs, files in os.walk(os.path.join(ROOT, folder)):
        dirs.sort()
        for name in sorted(files):
            if name.endswith((".cpp", ".h")):
                out.append(os.path.relpath(os.path.join(base, name), ROOT))
    return out


def includes(path):
    found = []
    with open(os.path.join(ROOT, path), encoding="utf-8", errors="replace") as f:
        for line in f:
            m = INCLUDE.match(line)
            if m:
                found.append(m.group(1))
    return found


def resolve(path, name):
    """The file of the tree an include names, or None for a system header."""
    for candidate in (os.path.normpath(os.path.join(os.path.dirname(path), name)), os.path.normpath(name)):
        if os.path.isfile(os.path.join(ROOT, candidate)) and not candidate.startswith(".."):
            return candidate
    return None


def unit_of(path):
    return os.path.splitext(path)[0]


def floors(folder):
    files = sources(folder)
    units = sorted({unit_of(f) for f in files})
    edges = defaultdict(set)
    for f in files:
        for name in includes(f):
            target = resolve(f, name)
            if target and target.startswith(folder + "/") and unit_of(target) != unit_of(f):
                edges[unit_of(f)].add(unit_of(target))
    # Strongly connected components (Tarjan), then the longest chain over the condensation.
    index, low, stack, on, comp = {}, {}, [], set(), {}
    counter = [0]
    comps = []

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in edges[v]:
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            members = []
            while True:
                w = stack.pop()
                on.discard(w)
                comp[w] = len(comps)
                members.append(w)
                if w == v:
                    break
            comps.append(members)

    sys.setrecursionlimit(10000)
    for u in units:
        if u not in index:
            visit(u)
    memo = {}

    def floor(c):
        if c not in memo:
            memo[c] = 0
            below = {comp[w] for v in comps[c] for w in edges[v]} - {c}
            memo[c] = 1 + max(floor(b) for b in below) if below else 0
        return memo[c]

    result = {u: floor(comp[u]) for u in units}
    circles = [sorted(c) for c in comps if len(c) > 1]
    # The literal measure: a file's floor is the longest chain of its folder's includes
    # below it (headers include headers only, so there is no circle).
    file_edges = {f: [t for t in (resolve(f, n) for n in includes(f)) if t and t.startswith(folder + "/")]
                  for f in files}
    file_memo = {}

    def file_floor(f, seen=()):
        if f not in file_memo:
            below = [t for t in file_edges.get(f, []) if t not in seen and t != f]
            file_memo[f] = 1 + max(file_floor(t, seen + (f,)) for t in below) if below else 0
        return file_memo[f]

    file_top = max((file_floor(f) for f in files), default=-1)

    # Inside a circle the condensed floors hide the depth a reader meets: the longest chain
    # of units that never comes back to one (searched for at most 30 seconds).
    longest = [0, []]
    deadline = time.monotonic() + 30

    def walk(v, seen, path):
        if len(path) - 1 > longest[0]:
            longest[0], longest[1] = len(path) - 1, list(path)
        if time.monotonic() > deadline:
            return
        for w in sorted(edges[v]):
            if w not in seen:
                seen.add(w)
                path.append(w)
                walk(w, seen, path)
                path.pop()
                seen.discard(w)

    for u in units:
        walk(u, {u}, [u])
    chain = (longest[0], [os.path.relpath(u, folder) for u in longest[1]], time.monotonic() > deadline)
    return files, result, circles, file_top, chain


def upward_includes():
    rank = {layer: i for i, layer in enumerate(LAYERS)}
    found = []
    for layer in LAYERS:
        for f in sources(layer):
            for name in includes(f):
                target = resolve(f, name)
                if not target:
                    continue
                top = target.split("/")[0]
                if top in rank and rank[top] > rank[layer] and not (layer == "editor" or layer == "app"):
                    found.append((f, target))
                elif layer == "engine" and top == "engine" and not os.path.isdir(os.path.join(ROOT, "forms")):
                    src = os.path.basename(unit_of(f))
                    dst = os.path.basename(unit_of(target))
                    if src not in WINDOW_MODELS and dst in WINDOW_MODELS:
                        found.append((f, target))
    return found


def main():
    folders = sys.argv[1:] or [l for l in LAYERS if os.path.isdir(os.path.join(ROOT, l))]
    for folder in folders:
        files, result, circles, file_top, chain = floors(folder)
        top = max(result.values()) if result else -1
        in_circles = sum(len(c) for c in circles)
        print(f"{folder}/: {len(files)} files, {len(result)} units; files on {file_top + 1} floors; "
              f"units on {top + 1} floors, {in_circles} of them in {len(circles)} circles")
        print(f"  longest chain of units without a circle: {chain[0]} includes"
              f"{' (search cut short: at least)' if chain[2] else ''}: {' -> '.join(chain[1])}")
        by_floor = defaultdict(list)
        for u, fl in result.items():
            by_floor[fl].append(os.path.relpath(u, folder))
        for fl in sorted(by_floor):
            print(f"  floor {fl:2}: {' '.join(sorted(by_floor[fl]))}")
        for c in circles:
            print(f"  units in a circle: {' '.join(os.path.relpath(u, folder) for u in c)}")
    up = upward_includes()
    print(f"includes that run back up: {len(up)}")
    for f, t in up:
        print(f"  {f} -> {t}")
    everything = [f for layer in LAYERS if os.path.isdir(os.path.join(ROOT, layer)) for f in sources(layer)]
    everything += [f for f in sources("tests")]
    sized = sorted(((sum(1 for _ in open(os.path.join(ROOT, f), encoding="utf-8", errors="replace")), f)
                    for f in everything), reverse=True)
    print("longest files (lines):")
    for n, f in sized[:12]:
        print(f"  {n:5} {f}")


if __name__ == "__main__":
    main()
