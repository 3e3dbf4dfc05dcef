#!/usr/bin/python3
"""Builds the game's assets from the sources beside this program.

Plain files are copied under the same relative path. Pictures are drawn as SVG, by the art modules or from .svg
sources, and rendered at twice their size in units; pictures.json tells the engine their sizes. A picture drawn at
more than one pixel a unit is also rendered at half that, under the same path in 1x/, for windows of one pixel a
unit or less. A picture named
".jpg" (from a source "X.jpg.svg") is opaque and kept as JPEG. Sounds are made by
recipes: "X.ogg.sox" holds the arguments of one sox command, with {out} for the sound made; "X.ogg.speak" holds an
espeak-ng voice on its first line, the words on its second and, optionally, sox effects on its third (the sound is
levelled unless they say otherwise). A sound that reaches full scale clips, and fails the build. Only what changed is
made again, and what no longer has a source is removed. Every language's tables must hold the English keys, with the
same printf conversions in each text, and every key of the sound table a sound, or nothing is built.
"""

import argparse
import concurrent.futures
import fcntl
import hashlib
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from art import cards, common, faces, guide, heads, profile, props, svg  # noqa: E402
from art.svg import Picture  # noqa: E402

SOURCES = Path(__file__).resolve().parent
PIXELS_PER_UNIT = 2
# Where the pictures for windows of one pixel a unit lie, under their own paths.
ONE_X = "1x/"
# Files of the build itself, which are not assets.
NOT_ASSETS = re.compile(r"^(build\.py|CMakeLists\.txt|art/.*|.*__pycache__.*)$")
MANIFEST = ".built.json"
LEVELLED = "norm -3"
JPEG = ".jpg"
JPEG_QUALITY = "90"
RECIPES = (".sox", ".speak")
SOUND_TABLE = "script/SoundConfig.xml"
# The game plays a sound key's file as music (.mp3) or as an effect (.ogg).
SOUND_KINDS = (".mp3", ".ogg")
# What the game reads as the language's code in the sound table's paths.
LANGUAGE_MARK = "lag"
# A peak this close to full scale is taken as clipping, whatever the encoder rounded it to.
CLIPPING = 0.99
STYLES = "ui/styles.json"
# The language that every other table is checked against, and the others, in the order of the device's numbers.
ENGLISH = "en_US"
LANGUAGES = (ENGLISH, "fr_FR", "it_IT", "de_DE", "es_ES", "ru_RU", "ko_KR", "ja_JP", "hu_HU", "pt_PT", "ar_AE", "th_TH")
TEXTS = "language.xml"
MESSAGES = "MessageConfig.xml"
# What fmt::sprintf reads as one argument; "%%" is a plain percent sign.
CONVERSION = re.compile(r"%(?:%|[-+ #0]*(?:\d+|\*)?(?:\.(?:\d+|\*)?)?(hh|h|ll|l|L|z|j|t)?([diouxXeEfFgGaAcsp]))")


def read_jsonc(path):
    """Reads JSON with // comments and trailing commas, as the engine does."""
    text = path.read_text(encoding="utf-8")
    text = re.sub(r'("(?:\\.|[^"\\])*")|//[^\n]*|/\*.*?\*/', lambda m: m.group(1) or "", text, flags=re.S)
    text = re.sub(r",(\s*[}\]])", r"\1", text)
    return json.loads(text)


def source_files():
    for path in sorted(SOURCES.rglob("*")):
        relative = path.relative_to(SOURCES).as_posix()
        if path.is_file() and not NOT_ASSETS.match(relative):
            yield relative, path


def svg_source(relative, path):
    """A picture kept as SVG. Its width and height are its units, bleed included; data-bleed and data-slice (left,
    top, right, bottom) say what pictures.json says."""
    text = path.read_text(encoding="utf-8")
    root = ElementTree.fromstring(text)
    bleed = int(root.get("data-bleed", "0"))
    width = float(root.get("width", "0").removesuffix("px"))
    height = float(root.get("height", "0").removesuffix("px"))
    if width <= 2 * bleed or height <= 2 * bleed:
        raise ValueError(f"{relative}: an SVG picture needs a width and a height larger than its bleed")
    name = relative.removesuffix(".svg")
    name = name if name.endswith(JPEG) else name + ".png"
    picture = Picture(name, (width - 2 * bleed, height - 2 * bleed), "", bleed)
    if root.get("data-slice"):
        picture.slice = tuple(int(n) for n in root.get("data-slice").split())
    picture.svg = lambda: text
    return picture


def conversions(text):
    """The kinds of the arguments that a text takes, in order, and whether a percent sign is left that begins none."""
    kinds = ["".join(match.groups("")) for match in CONVERSION.finditer(text) if match.group(2)]
    return kinds, "%" in CONVERSION.sub("", text)


def read_entries(path, element, needed):
    """A table's elements as (key, element) in document order; the first needed attribute is the key. A fault is
    raised as ValueError."""
    try:
        root = ElementTree.parse(path).getroot()
    except (OSError, ElementTree.ParseError) as error:
        raise ValueError(f"{path.parent.name}/{path.name}: cannot be read: {error}") from None
    entries = []
    for number, child in enumerate(root.findall(element), 1):
        for name in needed:
            if child.get(name) is None:
                raise ValueError(f"{path.parent.name}/{path.name}: {element} number {number} has no {name}")
        entries.append((child.get(needed[0]), child))
    return entries


def compare_texts(english, translated):
    theirs, mine = conversions(english.get("t")), conversions(translated.get("t"))
    if mine[0] != theirs[0]:
        return [f"takes {' '.join(mine[0]) or 'no arguments'} where English takes {' '.join(theirs[0]) or 'none'}"]
    if mine[1] and not theirs[1]:
        return ["has a percent sign that begins no conversion: a plain one is written %%"]
    return []


def compare_messages(english, translated):
    return [f"lacks the attribute {name}" for name in english.keys() if translated.get(name) is None]


TABLES = ((TEXTS, "List", ("Id", "t"), compare_texts), (MESSAGES, "Message", ("id",), compare_messages))


def check_table(sources, language, table):
    """The faults of one language's table against the English one."""
    name, element, needed, compare = table
    path = sources / language / name
    if not path.exists():
        return [f"{language}/{name}: missing"]
    english = dict(read_entries(sources / ENGLISH / name, element, needed))
    faults, seen = [], set()
    for key, child in read_entries(path, element, needed):
        where = f"{language}/{name}: {needed[0]} \"{key}\""
        if key in seen:
            faults.append(f"{where} is given twice")
        elif key not in english:
            faults.append(f"{where} is not in English")
        else:
            faults += (f"{where} {fault}" for fault in compare(english[key], child))
        seen.add(key)
    return faults + [f"{language}/{name}: {needed[0]} \"{key}\" is missing" for key in english if key not in seen]


def check_languages(sources=SOURCES):
    """The faults of every language's tables, as texts."""
    faults = []
    for table in TABLES:
        for language in LANGUAGES[1:]:
            try:
                faults += check_table(sources, language, table)
            except ValueError as error:
                faults.append(str(error))
    return list(dict.fromkeys(faults))


def check_sounds(sources=SOURCES):
    """The keys of the sound table that no sound, made or copied, stands behind, as texts."""
    try:
        table = ElementTree.parse(sources / SOUND_TABLE).getroot()
    except (OSError, ElementTree.ParseError) as error:
        return [f"{SOUND_TABLE}: cannot be read: {error}"]
    faults = []
    for entry in table:
        written = (entry.text or "").strip()
        # A sound of the language is needed in every language.
        for stem in dict.fromkeys(written.replace(LANGUAGE_MARK, language) for language in LANGUAGES):
            if not any((sources / (stem + kind + suffix)).exists() for kind in SOUND_KINDS for suffix in ("",) + RECIPES):
                faults.append(f"{SOUND_TABLE}: the sound of \"{entry.tag}\", {stem}, has no recipe or file")
    return faults


def peak(sound, kind, source):
    """The largest sample of a sound of that kind ("ogg", "mp3"), as a share of full scale."""
    done = subprocess.run(["sox", "-t", kind, str(sound), "-n", "stat"], capture_output=True, text=True)
    found = re.findall(r"(?:Maximum|Minimum) amplitude:\s*(-?[\d.]+)", done.stderr)
    if done.returncode != 0 or len(found) != 2:
        raise RuntimeError(f"{source}: sox cannot measure it: {done.stderr.strip()}")
    return max(abs(float(n)) for n in found)


def unclipped(draft, target, source):
    if (level := peak(draft, target.suffix.removeprefix("."), source)) >= CLIPPING:
        raise RuntimeError(f"{source}: the sound clips, its peak is {level:.3f} of full scale")


def tidy_size(picture):
    picture.size = tuple(int(n) if float(n).is_integer() else n for n in picture.size)
    return picture


def densities(path, scale):
    """Where a picture drawn at that scale goes, and at how many pixels a unit. A window of one pixel a unit shows
    the build's pictures at half their pixels: one above a pixel a unit is drawn for it at half its scale too."""
    return [(path, scale)] + ([(ONE_X + path, scale / PIXELS_PER_UNIT)] if scale > 1 else [])


def plan(colors):
    """Every output: its relative path, a key that changes when it must be made again, and how to make it."""
    pictures = (common.pictures(colors) + cards.pictures(colors) + faces.pictures(colors) + guide.pictures(colors) +
                heads.pictures(colors) + profile.pictures(colors) + props.pictures(colors))
    copies = []
    sounds = []
    for relative, path in source_files():
        if relative.endswith(".svg"):
            pictures.append(svg_source(relative, path))
        elif relative.endswith(RECIPES):
            sounds.append((relative, path))
        else:
            copies.append((relative, path))

    jobs = {}
    for relative, path in sounds:
        recipe = path.read_text(encoding="utf-8")
        kind = path.suffix.removeprefix(".")
        jobs[relative.removesuffix(path.suffix)] = (hashlib.sha1(f"{kind} {recipe}".encode()).hexdigest(),
                                                   (kind, recipe, relative))
    for relative, path in copies:
        stat = path.stat()
        jobs[relative] = (f"copy {stat.st_size} {stat.st_mtime_ns}", ("copy", path))
    for picture in map(tidy_size, pictures):
        svg = picture.svg()
        scale = picture.pixels_per_unit or PIXELS_PER_UNIT
        for path, at in densities(picture.path, scale):
            jobs[path] = (hashlib.sha1(f"{at} {svg}".encode()).hexdigest(), ("render", picture, svg, at))
    records = {picture.path: picture.record() for picture in pictures}
    jobs["pictures.json"] = (hashlib.sha1(json.dumps(records, sort_keys=True).encode()).hexdigest(),
                             ("write", json.dumps(records, indent=1, sort_keys=True) + "\n"))
    return jobs


def replace(target, write):
    """Writes a file next to its place and moves it there, so that a reader never sees half of it."""
    target.parent.mkdir(parents=True, exist_ok=True)
    handle, draft = tempfile.mkstemp(dir=target.parent, prefix=".draft-")
    os.close(handle)
    try:
        write(Path(draft))
        os.chmod(draft, 0o644)
        os.replace(draft, target)
    except BaseException:
        Path(draft).unlink(missing_ok=True)
        raise


def typed(draft, target):
    """The draft's name with the target's extension, which tells sox what to write."""
    return draft.with_suffix(target.suffix)


def run(command, source, draft=None, target=None):
    done = subprocess.run(command, capture_output=True)
    if done.returncode != 0:
        raise RuntimeError(f"{source}: {command[0]} failed: {done.stderr.decode().strip()}")
    if draft is not None:
        os.replace(typed(draft, target), draft)


def to_jpeg(png, jpeg, source):
    """An opaque PNG as JPEG, through netpbm."""
    with open(jpeg, "wb") as out:
        decoded = subprocess.Popen(["pngtopnm", str(png)], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        done = subprocess.run(["pnmtojpeg", f"--quality={JPEG_QUALITY}", "--optimize"], stdin=decoded.stdout,
                              stdout=out, stderr=subprocess.PIPE)
        decoded.stdout.close()
        if decoded.wait() != 0 or done.returncode != 0:
            raise RuntimeError(f"{source}: netpbm failed: {(decoded.stderr.read() + done.stderr).decode().strip()}")


def make(target, recipe):
    match recipe:
        case ("copy", path):
            replace(target, lambda draft: shutil.copyfile(path, draft))
        case ("write", text):
            replace(target, lambda draft: draft.write_text(text, encoding="utf-8"))
        case ("sox", recipe, source):
            def synthesise(draft):
                run(["sox", *(a.replace("{out}", str(typed(draft, target))) for a in shlex.split(recipe))], source,
                    draft, target)
                unclipped(draft, target, source)

            replace(target, synthesise)
        case ("speak", recipe, source):
            lines = recipe.splitlines() + [""] * 3
            voice, words, effects = lines[0].strip(), lines[1].strip(), lines[2].strip() or LEVELLED

            def speak(draft):
                with tempfile.TemporaryDirectory() as folder:
                    spoken = Path(folder) / "spoken.wav"
                    run(["espeak-ng", "-v", voice, "-w", str(spoken), words], source)
                    run(["sox", str(spoken), str(typed(draft, target)), *shlex.split(effects)], source, draft, target)
                    unclipped(draft, target, source)

            replace(target, speak)
        case ("render", picture, svg_text, scale):
            w, h = (round((n + 2 * picture.bleed) * scale) for n in picture.size)

            def render(draft):
                png = draft.with_suffix(".png") if picture.path.endswith(JPEG) else draft
                done = subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-f", "png", "-o", str(png)],
                                      input=svg_text.encode(), capture_output=True)
                if done.returncode != 0:
                    raise RuntimeError(f"{picture.path}: rsvg-convert failed: {done.stderr.decode().strip()}")
                if png != draft:
                    try:
                        to_jpeg(png, draft, picture.path)
                    finally:
                        png.unlink(missing_ok=True)

            replace(target, render)


def build(out):
    faults = check_languages(SOURCES) + check_sounds(SOURCES)
    for fault in faults:
        print(f"assets: {fault}", file=sys.stderr)
    if faults:
        return 1
    out.mkdir(parents=True, exist_ok=True)
    with open(out / ".lock", "w") as lock:
        # Two build folders may share the assets; they take turns.
        fcntl.flock(lock, fcntl.LOCK_EX)
        manifest_path = out / MANIFEST
        try:
            built = json.loads(manifest_path.read_text())
        except (OSError, ValueError):
            built = {}

        svg.EMOJI_CACHE = out / ".emoji"
        jobs = plan(read_jsonc(SOURCES / STYLES)["colors"])
        stale = [relative for relative, (key, _) in jobs.items()
                 if built.get(relative) != key or not (out / relative).exists()]
        gone = [relative for relative in built if relative not in jobs]

        for relative in gone:
            (out / relative).unlink(missing_ok=True)
            del built[relative]
        with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 4) as pool:
            futures = {pool.submit(make, out / relative, jobs[relative][1]): relative for relative in stale}
            failures = []
            for future in concurrent.futures.as_completed(futures):
                relative = futures[future]
                try:
                    future.result()
                    built[relative] = jobs[relative][0]
                except Exception as error:  # noqa: BLE001 - every failure is reported, then the build fails
                    failures.append(str(error))
        replace(manifest_path, lambda draft: draft.write_text(json.dumps(built, indent=0, sort_keys=True)))

    if stale or gone:
        print(f"assets: {len(stale)} made, {len(gone)} removed, {len(jobs) - len(stale)} up to date")
    for failure in failures:
        print(f"assets: {failure}", file=sys.stderr)
    return 1 if failures else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out", type=Path, help="the folder of the built assets")
    return build(parser.parse_args().out)


if __name__ == "__main__":
    sys.exit(main())
