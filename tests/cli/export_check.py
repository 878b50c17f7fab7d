"""Reads a print-mode list three times, as text, CSV and JSON Lines, and compares every record
field by field: argv = list text.txt out.csv out.json. Checks each field's type (numbers are
numbers, a speed or security the log has no figure for is null in JSON and empty in CSV) and,
when the sqlite3 shell is installed, that a CSV import into typed columns gives integer
speeds. Prints the first difference and exits 1."""
import csv
import json
import shutil
import subprocess
import sys

CALL = ["date", "time", "node", "name", "speed", "security", "minutes", "downloads",
        "uploads", "messages", "pages", "questionnaires", "new_user", "local", "flags", "offset"]
COUNTS = ["minutes", "downloads", "uploads", "messages", "pages", "questionnaires"]
FIGURES = ["speed", "security"]
NUMBERS = ["node", "offset"] + COUNTS
FLAGS = ["new_user", "local"]


def number(text):
    text = text.strip()
    return 0 if text == "-" else int(text)


def figure(text):
    """A speed or security as the list shows it: its number, or None for LOCAL, Unk or none."""
    text = text.strip()
    if text == "-":
        return 0
    return int(text) if text and all("0" <= c <= "9" for c in text) else None


def upper_ascii(text):
    return "".join(chr(ord(c) - 32) if "a" <= c <= "z" else c for c in text)


def day_line(l):
    values = [l[38:42], l[44:46], l[47:49], l[50:55], l[56:58], l[62:64]]
    fields = {"name": l[0:18].rstrip(), "speed": figure(l[19:25]), "time": l[26:31],
              "security": figure(l[32:36]), "node": number(l[67:70]), "flags": l[73:].strip()}
    fields.update({k: number(v) for k, v in zip(COUNTS, values)})
    return fields


def user_line(l):
    values = [l[42:45], l[46:48], l[49:51], l[52:57]]
    fields = {"name": l[0:18].rstrip(), "speed": figure(l[19:25]), "time": l[26:31],
              "node": number(l[58:61]), "security": figure(l[62:71]), "flags": l[72:].strip()}
    fields.update({k: number(v) for k, v in zip(COUNTS, values)})
    return fields


def entry_line(l, added):
    return {"name": l[0:18].rstrip(), "time": l[19:24], added: l[26:].rstrip()}


def new_line(l):
    return {"name": l[0:18].rstrip(), "speed": figure(l[19:25]), "time": l[26:31],
            "note": l[32:62].rstrip(), "node": number(l[63:66]), "flags": l[69:].strip()}


def text_fields(kind, l, record):
    if kind == "day":
        return day_line(l)
    if kind == "user":
        return user_line(l)
    if kind in ("downloads", "uploads"):
        return entry_line(l, "file")
    if kind == "new":
        return new_line(l)
    if kind == "errors":
        if record["time"] in ("", None):
            return {"message": l.rstrip()}
        fields = entry_line(l, "message")
        fields["name"] = fields["name"].lower()  # the errors list keeps the name as logged
        return fields
    raise SystemExit("unknown list " + kind)


def text_search_differs(l, obj):
    """The string search's line: the name as logged, cut to 13; the line found upper-cased
    and cut to 44, where the record holds it in the log's own case."""
    if obj["time"] != l[9:14] or obj["node"] != number(l[29:32]):
        return "time or node"
    if obj["name"].lower()[:13].rstrip() != l[15:28].rstrip().lower():
        return "name"
    if obj["found"] != obj["found"].strip() or len(obj["found"]) > 80:
        return "found is not trimmed"
    if upper_ascii(obj["found"])[:44].rstrip() != l[33:].rstrip():
        return "found"
    return None


def type_error(obj):
    """The first field whose type is wrong, or None."""
    for key, value in obj.items():
        if key in NUMBERS or key in FIGURES:
            ok = value is None or (isinstance(value, int) and not isinstance(value, bool))
        elif key in FLAGS:
            ok = value is None or isinstance(value, bool)
        else:
            ok = value is None or isinstance(value, str)
        if not ok:
            return f"{key} {value!r}"
    if obj.get("time") not in ("", None):  # a call, not an "=" line: every call field is there
        for key in NUMBERS + FLAGS:
            if obj[key] is None:
                return f"{key} is null"
    return None


def typed(row, obj):
    """A CSV row with the JSON types: numbers, true/false; an empty field is "" or null."""
    out = {}
    for key, value in row.items():
        if value == "" and obj.get(key) in ("", None):
            out[key] = obj[key]
        elif key in NUMBERS or key in FIGURES:
            out[key] = int(value)
        elif key in FLAGS:
            out[key] = value == "true"
        else:
            out[key] = value
    return out


def sqlite_speeds(csv_path, objects):
    """Imports the CSV into a table with typed columns: every speed given is an integer."""
    columns = ", ".join(f"{c} {'INTEGER' if c in NUMBERS + FIGURES else 'TEXT'}" for c in CALL)
    script = (f"CREATE TABLE calls({columns});\n.import --csv --skip 1 {csv_path} calls\n"
              "SELECT count(*) FROM calls WHERE typeof(speed) = 'integer';\n"
              "SELECT count(*) FROM calls WHERE speed <> '' AND typeof(speed) <> 'integer';\n")
    run = subprocess.run(["sqlite3", ":memory:"], input=script, capture_output=True, text=True)
    if run.returncode != 0 or run.stderr:
        sys.exit(f"sqlite3: {run.stderr}")
    integers, others = (int(n) for n in run.stdout.split())
    given = sum(1 for o in objects if o["speed"] is not None)
    if integers != given or others != 0:
        sys.exit(f"sqlite3: {integers} integer speeds, {others} others, {given} in JSON")
    return f", sqlite3 typeof(speed) integer in {integers}"


def main():
    kind, text_path, csv_path, json_path = sys.argv[1:5]
    with open(text_path, encoding="utf-8") as f:
        lines = [l.rstrip("\n") for l in f]
    # A range puts a "Date:" line and the heading before each day.
    headings = ("   Name ", "   Critical Action/Errors", " Date   Time  Name ")
    lines = [l for l in lines if not l.startswith("Date: ") and not l.startswith(headings)]
    with open(csv_path, encoding="utf-8", newline="") as f:
        rows = list(csv.DictReader(f))
    with open(json_path, encoding="utf-8") as f:
        objects = [json.loads(l) for l in f]
    if len(rows) != len(objects) or len(rows) != len(lines):
        sys.exit(f"counts differ: text {len(lines)} csv {len(rows)} json {len(objects)}")
    for i, (line, row, obj) in enumerate(zip(lines, rows, objects)):
        if list(obj.keys()) != list(row.keys()) or list(obj.keys())[:16] != CALL:
            sys.exit(f"record {i}: columns {list(obj.keys())} / {list(row.keys())}")
        wrong = type_error(obj)
        if wrong:
            sys.exit(f"record {i}: type of {wrong}")
        if typed(row, obj) != obj:
            sys.exit(f"record {i}: csv {row} json {obj}")
        if kind == "text":
            differs = text_search_differs(line, obj)
            if differs:
                sys.exit(f"record {i}: {differs}: {obj} against text {line!r}")
        else:
            for key, value in text_fields(kind, line, obj).items():
                got = obj[key].lower() if kind == "errors" and key == "name" else obj[key]
                if got != value:
                    sys.exit(f"record {i}: {key} {got!r} against text {value!r} in {line!r}")
        if obj["local"] and obj["speed"] is not None:
            sys.exit(f"record {i}: a local call with the speed {obj['speed']!r}")
        if obj["date"] is None or len(obj["date"]) != 10:
            sys.exit(f"record {i}: date {obj['date']!r}")
    said = f"{len(lines)} records agree"
    if kind == "day" and shutil.which("sqlite3"):
        said += sqlite_speeds(csv_path, objects)
    print(said)


main()
