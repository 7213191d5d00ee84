"""Side-by-side timings of finder's command-line search and the standard tools.

    harness.py --build DIR [--quick] [--runs N] [--only NAME] [--keep]
    harness.py --build DIR --instructions

Each comparison runs our search and its peer on the same data in the same
run, alternately (one warm-up each, then N rounds whose order flips every
round), and prints one JSON line of medians. A readable table follows. See
docs/performance.md for what the figures mean.
"""

import argparse
import json
import os
import platform
import re
import shlex
import shutil
import statistics
import subprocess
import sys
import tempfile

import datasets

QUERY = "zzq"
MIB = 1 << 20


class Tools:
    def __init__(self, build):
        self.finder = os.path.join(build, "launcher", "finder")
        self.finder_legacy = os.path.join(build, "launcher", "finder-legacy")
        self.finder_device = os.path.join(build, "tools", "finder-device")
        self.measure = os.path.join(build, "bench", "bench_measure")
        self.bare_walk = os.path.join(build, "bench", "bench_bare_walk")
        options = os.path.join(build, "bench", "bench_options_record")
        for path in (self.finder, self.finder_legacy, self.finder_device, self.measure, self.bare_walk, options):
            if not os.access(path, os.X_OK):
                sys.exit("bench: %s is missing; build it first" % path)
        self.options_record = subprocess.run([options], check=True, stdout=subprocess.PIPE).stdout


def ours(tools, device, kind, query=QUERY):
    return [tools.finder, "--device", device, "--search", kind, query]


def ours_legacy(tools, device, kind, query=QUERY):
    return [tools.finder_legacy, "--device", device, "--search", kind, query]


def sqlite_peer(device, select):
    return ["sqlite3", "-readonly", os.path.join(device, "store.db"), select]


def like_any(columns, query):
    return " OR ".join("%s LIKE '%%%s%%'" % (c, query) for c in columns)


# The 24 properties the contact search reads and tests, in its order.
CONTACT_COLUMNS = (
    "FirstName LastName Children Spouse Title Suffix HomeTelephoneNumber Home2TelephoneNumber HomeFaxNumber "
    "HomeAddressStreet HomeAddressCity CompanyName BusinessTelephoneNumber Business2TelephoneNumber "
    "BusinessFaxNumber BusinessAddressStreet BusinessAddressCity AssistantName AssistantTelephoneNumber "
    "Email1Address Email2Address WebPage Body Categories").split()


def contacts_peer(device, query=QUERY):
    return sqlite_peer(device, "SELECT id FROM pim_contacts WHERE " + like_any(CONTACT_COLUMNS, query))


# Sender, subject, and the MIME text that holds the recipients and the content,
# of the messages in the standard folders of every store but "SMS".
def email_peer(device, query=QUERY):
    return sqlite_peer(
        device,
        "SELECT m.id FROM msg_messages m JOIN msg_folders f ON f.id = m.folder_id "
        "JOIN msg_stores s ON s.id = f.store_id "
        "WHERE s.display_name IS NOT 'SMS' AND f.kind IS NOT NULL AND ("
        + like_any(("m.sender", "m.subject", "CAST(m.mime AS TEXT)"), query) + ")")


# What the legacy edition reads: sender, subject, the recipient table and the
# plain-text body (UTF-16, searched for the query's UTF-16 bytes).
def email_legacy_peer(device, query=QUERY):
    utf16 = query.encode("utf-16-le").hex()
    return sqlite_peer(
        device,
        "SELECT m.id FROM msg_messages m JOIN msg_folders f ON f.id = m.folder_id "
        "JOIN msg_stores s ON s.id = f.store_id "
        "WHERE s.display_name IS NOT 'SMS' AND f.kind IS NOT NULL AND ("
        + like_any(("m.sender", "m.subject"), query) + " OR instr(m.body, x'%s') > 0" % utf16
        + " OR EXISTS (SELECT 1 FROM msg_recipients r WHERE r.message_id = m.id AND ("
        + like_any(("r.name", "r.address"), query) + ")))")


def calls_peer(device, query=QUERY):
    return sqlite_peer(device, "SELECT position FROM call_log WHERE " + like_any(("name", "number"), query))


# Subject, location, categories and the notes: what the appointment search tests.
def appointments_peer(device, query=QUERY):
    return sqlite_peer(device, "SELECT id FROM pim_appointments WHERE " +
                       like_any(("Subject", "Location", "Categories", "Body"), query))


def tasks_peer(device, query=QUERY):
    return sqlite_peer(device, "SELECT id FROM pim_tasks WHERE " + like_any(("Subject", "Body"), query))


# The sender's name and number and the text of the messages in the standard
# folders of the store "SMS".
def sms_peer(device, query=QUERY):
    return sqlite_peer(
        device,
        "SELECT m.id FROM msg_messages m JOIN msg_folders f ON f.id = m.folder_id "
        "JOIN msg_stores s ON s.id = f.store_id "
        "WHERE s.display_name IS 'SMS' AND f.kind IS NOT NULL AND ("
        + like_any(("m.sender_name", "m.sender", "m.subject"), query) + ")")


def find_peer(device, query=QUERY):
    return ["find", os.path.join(device, "fs"), "-name", "*%s*" % query]


def fd_peer(device, query=QUERY):
    return ["fdfind", "-j1", "-u", "-i", "-F", "-t", "f", query, os.path.join(device, "fs")]


def bare_walk_peer(tools):
    return lambda device, query=QUERY: [tools.bare_walk, os.path.join(device, "fs"), query]


def grep_peer(device, query=QUERY):
    return ["grep", "-rlF", "--include=*.htm", query, os.path.join(device, "fs")]


def rg_peer(device, query=QUERY):
    return ["rg", "-j1", "-lF", "-uuu", "-g", "*.htm", query, os.path.join(device, "fs")]


def find_grep_peer(device, query=QUERY):
    fs = os.path.join(device, "fs")
    return ["sh", "-c", 'find "$1" -name "*$2*"; grep -rlF --include="*.htm" "$2" "$1"', "sh", fs, query]


# Running and timing ----------------------------------------------------------------------------

def timed_run(tools, argv):
    """Wall seconds and peak resident set (KiB) of one run, output discarded."""
    result = subprocess.run([tools.measure, *argv], stdout=subprocess.PIPE, check=True)
    seconds, peak_kib, code = result.stdout.split()
    if int(code) not in (0, 1):
        sys.exit("bench: %s exited with %s" % (" ".join(argv), code.decode()))
    return float(seconds), int(peak_kib)


def alternate(tools, a, b, runs):
    """Medians (seconds a, seconds b, peak KiB of a) over `runs` alternating rounds."""
    timed_run(tools, a)
    timed_run(tools, b)
    times_a, times_b, rss_a = [], [], []
    for r in range(runs):
        for which in ((0, 1) if r % 2 == 0 else (1, 0)):
            seconds, rss = timed_run(tools, (a, b)[which])
            (times_a, times_b)[which].append(seconds)
            if which == 0:
                rss_a.append(rss)
    return statistics.median(times_a), statistics.median(times_b), int(statistics.median(rss_a))


def output_lines(argv):
    result = subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if result.returncode not in (0, 1):
        sys.exit("bench: %s exited with %d: %s" % (" ".join(argv), result.returncode, result.stderr.decode()))
    return [line for line in result.stdout.decode(errors="replace").splitlines() if line]


def check(name, ours_for, peer_for, marked=True):
    """Both sides find nothing for the query and, in a marked set, find the
    marked item (the last one made), so both went through the whole set."""
    for side, make in (("ours", ours_for), ("peer", peer_for)):
        if output_lines(make(QUERY)):
            sys.exit("bench: %s: %s finds %r in a set meant to hold no hit" % (name, side, QUERY))
        if marked and not output_lines(make(datasets.MARK)):
            sys.exit("bench: %s: %s misses the marked item; it did not search the whole set" % (name, side))


# The run -----------------------------------------------------------------------------------------

def sizes(divisor):
    """The full data sets, or a `divisor`th of them (pages keep their size)."""
    return {
        "files": (200000 // divisor, 10000 // divisor),
        "pages": (2000 // divisor, 100000),
        "contacts": 100000 // divisor,
        "email": 20000 // divisor,
        "email_100k": 100000 // divisor,
        "calls": 100000 // divisor,
        "appointments": 100000 // divisor,
        "tasks": 100000 // divisor,
        "sms": 100000 // divisor,
        "sparse_page": (1 << 30) // divisor,
        "dense_page": (256 * MIB) // divisor,
    }


def file_name_set(tools, device, size):
    files, folders = size
    datasets.make_device(tools, device, {}, tools.options_record)
    datasets.write_file_tree(os.path.join(device, "fs"), files, folders)
    return files


def help_set(tools, device, size):
    pages, page_bytes = size
    datasets.make_device(tools, device, {}, tools.options_record)
    datasets.write_help_pages(os.path.join(device, "fs"), pages, page_bytes)
    return pages


def all_items_set(tools, device, size):
    (files, folders), (pages, page_bytes) = size
    datasets.make_device(tools, device, {}, tools.options_record)
    datasets.write_file_tree(os.path.join(device, "fs"), files, folders)
    datasets.write_help_pages(os.path.join(device, "fs"), pages, page_bytes)
    return files + pages


def store_set(make):
    def build(tools, device, count):
        make(tools, device, count, tools.options_record)
        return count
    return build


def comparisons(tools, s):
    """(name, data-set maker, size, our search, peers): our search is a
    function of (device, query); each peer (row suffix, peer, target ratio),
    the first of them also giving the scaling row."""
    finder = lambda kind: lambda device, query=QUERY: ours(tools, device, kind, query)
    legacy = lambda kind: lambda device, query=QUERY: ours_legacy(tools, device, kind, query)
    return (
        ("file_name_walk", file_name_set, s["files"], finder("File Name"),
         (("", find_peer, 1.1), ("_fd", fd_peer, None), ("_bare_walk", bare_walk_peer(tools), 1.1))),
        ("help_pages", help_set, s["pages"], finder("Help"), (("", grep_peer, 1.05), ("_rg", rg_peer, 1.05))),
        ("all_items_files", all_items_set, (s["files"], s["pages"]), finder("All Items"),
         (("", find_grep_peer, None),)),
        ("contacts", store_set(datasets.make_contacts), s["contacts"], finder("Contact"),
         (("", contacts_peer, STORE_TARGET),)),
        ("appointments", store_set(datasets.make_appointments), s["appointments"], finder("Appointment"),
         (("", appointments_peer, STORE_TARGET),)),
        ("tasks", store_set(datasets.make_tasks), s["tasks"], finder("Tasks"), (("", tasks_peer, STORE_TARGET),)),
        ("email", store_set(datasets.make_email), s["email"], finder("Email"), (("", email_peer, STORE_TARGET),)),
        ("email_100k", lambda tools, device, count: datasets.make_many_email(tools, device, count, tools.options_record),
         s["email_100k"], finder("Email"),
         (("", email_peer, STORE_TARGET),)),
        ("email_legacy", store_set(datasets.make_email_with_body), s["email"], legacy("Email"),
         (("", email_legacy_peer, STORE_TARGET),)),
        # The bench devices' options have both the sender and the text on.
        ("sms", store_set(datasets.make_sms), s["sms"], finder("SMS"), (("", sms_peer, STORE_TARGET),)),
        ("calls", store_set(datasets.make_calls), s["calls"], finder("Phone Call"),
         (("", calls_peer, STORE_TARGET),)),
    )


# Every store search against its one SQL scan.
STORE_TARGET = 1.5


def emit(rows, name, n, ours_s, peer_s, rss, target="-", ok=None, note=""):
    """Prints the comparison's JSON line and keeps its table row."""
    line = {"name": name, "n": n, "ours_s": round(ours_s, 6), "peer_s": round(peer_s, 6),
            "ratio": round(ours_s / peer_s, 3) if peer_s > 0 else None, "ours_rss_kib": rss}
    print(json.dumps(line), flush=True)
    rows.append((line, target, "" if ok is None else ("ok" if ok else "MISSED"), note))


def emit_ratio(rows, name, n, measured, target, note=""):
    ours_s, peer_s, rss = measured
    emit(rows, name, n, ours_s, peer_s, rss, "%g" % target if target else "-",
         None if target is None or peer_s <= 0 else ours_s / peer_s <= target, note)


def progress(text):
    print("bench: " + text, file=sys.stderr, flush=True)


def side_by_side(args, tools, work):
    big_sizes, small_sizes = sizes(10 if args.quick else 1), sizes(100 if args.quick else 10)
    runs = args.runs or (5 if args.quick else 11)
    selected = lambda name: not args.only or name.startswith(args.only)
    rows = []
    for (name, make, size, search, peers), (_, _, small_size, *_) in zip(comparisons(tools, big_sizes),
                                                                        comparisons(tools, small_sizes)):
        if not selected(name):
            continue
        progress("making %s" % name)
        big, small = os.path.join(work, name), os.path.join(work, name + "-tenth")
        n_big, n_small = make(tools, big, size), make(tools, small, small_size)
        for _, peer, _ in peers:
            check(name, lambda q: search(big, q), lambda q: peer(big, q))
        if args.keep:
            progress("ours: " + shlex.join(search(big)))
            for _, peer, _ in peers:
                progress("peer: " + shlex.join(peer(big)))
        progress("timing %s (%d runs)" % (name, runs))
        for suffix, peer, target in peers:
            emit_ratio(rows, name + suffix, n_big, alternate(tools, search(big), peer(big), runs), target,
                       "peer: " + os.path.basename(peer(big)[0]) if suffix else "")
        emit_ratio(rows, "scaling_" + name, n_big, alternate(tools, search(big), search(small), runs),
                   11.0, "peer: ours at n=%d" % n_small)
        for device in (small, big):
            if not args.keep:
                shutil.rmtree(device)

    if selected("empty_search"):
        empty_search(tools, work, runs, rows)
    if selected("import"):
        importing(tools, work, big_sizes, runs, rows)
    if selected("memory"):
        memory(args, tools, work, big_sizes, runs, rows)
    print_table(rows, runs)


def empty_search(tools, work, runs, rows):
    """The start-up alone: an empty File Name query on an empty device, beside
    grep reading an empty file."""
    progress("timing empty_search")
    device = datasets.make_device(tools, os.path.join(work, "empty_search"), {}, tools.options_record)
    empty = os.path.join(work, "empty_file")
    open(empty, "w").close()
    search = ours(tools, device, "File Name", "")
    peer = ["grep", "-F", QUERY, empty]
    if output_lines(search) or output_lines(peer):
        sys.exit("bench: empty_search: a side finds something on an empty device")
    emit_ratio(rows, "empty_search", 0, alternate(tools, search, peer, runs), 1.5, "peer: grep of an empty file")
    shutil.rmtree(device)
    os.remove(empty)


def memory(args, tools, work, s, runs, rows):
    """Peak memory of the Help search over one big page beside a 1 MiB one.

    The sparse page is text followed by a hole (zero bytes, which end a page's
    text): a search that reads the whole page into memory before scanning it
    grows with the page. The dense page holds text to its end, so its whole
    length is scanned.
    """
    progress("timing memory")
    pages = (("memory_help_1mib_page", MIB, datasets.write_sparse_page),
             ("memory_help_sparse_page", s["sparse_page"], datasets.write_sparse_page),
             ("memory_help_dense_page", s["dense_page"], datasets.write_dense_page))
    base_rss = None
    for label, size, write in pages:
        device = os.path.join(work, label)
        datasets.make_device(tools, device, {}, tools.options_record)
        write(os.path.join(device, "fs"), size)
        check(label, lambda q: ours(tools, device, "Help", q), lambda q: grep_peer(device, q), marked=False)
        measured = alternate(tools, ours(tools, device, "Help"), grep_peer(device), runs)
        if not args.keep:
            shutil.rmtree(device)
        if base_rss is None:
            base_rss = measured[2]
            emit(rows, label, size, *measured, note="peer: grep")
            continue
        growth = measured[2] - base_rss
        emit(rows, label, size, *measured, target="+16 MiB", ok=growth <= 16 * 1024,
             note="peer: grep; RSS %+d KiB over the 1 MiB page" % growth)


def importing(tools, work, s, runs, rows):
    """finder-device importing contacts from vCard beside sqlite3 .import of
    the same rows from CSV. Each run starts from a copy of an empty device, so
    every run adds every row (the copy is timed on both sides)."""
    progress("timing import_contacts")
    n = s["contacts"]
    folder = os.path.join(work, "import")
    os.makedirs(folder)
    template, device = os.path.join(folder, "template"), os.path.join(folder, "device")
    datasets.make_device(tools, template, {}, tools.options_record)
    cards, table = os.path.join(folder, "contacts.vcf"), os.path.join(folder, "contacts.csv")
    with open(cards, "w") as vcf, open(table, "w") as csv:
        csv.write("FirstName,LastName,MobileTelephoneNumber,Email1Address\n")
        for i in range(n):
            first, last, phone, mail = "First%d" % i, "Last%d" % i, "555%07d" % i, "p%d@example.com" % i
            vcf.write("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:u%d\r\nN:%s;%s;;;\r\nTEL;TYPE=CELL:%s\r\n"
                      "EMAIL:%s\r\nEND:VCARD\r\n" % (i, last, first, phone, mail))
            csv.write("%s,%s,%s,%s\n" % (first, last, phone, mail))
    fresh = 'rm -rf "$1" && cp -r "$2" "$1" && '
    ours_argv = ["sh", "-c", fresh + '"$3" import "$1" vcard "$4" >/dev/null', "sh", device, template,
                 tools.finder_device, cards]
    peer_argv = ["sh", "-c", fresh + 'sqlite3 "$1/store.db" ".import --csv $3 imported_contacts"', "sh", device,
                 template, table]
    emit_ratio(rows, "import_contacts", n, alternate(tools, ours_argv, peer_argv, runs), 3.0,
               "peer: sqlite3 .import of the same rows from CSV")
    shutil.rmtree(folder)


# Reporting ---------------------------------------------------------------------------------------

def first_line(argv):
    return subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.STDOUT).stdout.decode().splitlines()[0]


def machine():
    cpu, memory = platform.processor() or "?", "?"
    try:
        with open("/proc/cpuinfo") as info:
            cpu = next(line.split(":", 1)[1].strip() for line in info if line.startswith("model name"))
        with open("/proc/meminfo") as info:
            kib = next(int(line.split()[1]) for line in info if line.startswith("MemTotal:"))
            memory = "%.1f GiB" % (kib / (1 << 20))
    except (OSError, StopIteration, ValueError):
        pass
    return ["machine: %s, %d cores (%d usable), %s memory, %s %s, load average %.1f" % (
                cpu, os.cpu_count(), len(os.sched_getaffinity(0)), memory, platform.system(), platform.release(),
                os.getloadavg()[0]),
            "peers: %s; %s; %s; %s; sqlite3 %s" % (
                first_line(["find", "--version"]), first_line(["grep", "--version"]), first_line(["fdfind", "--version"]),
                first_line(["rg", "--version"]), first_line(["sqlite3", "--version"]).split()[0])]


def print_table(rows, runs):
    print()
    for text in machine():
        print(text)
    print("medians of %d alternating runs; ratio = ours / peer; in the scaling rows the peer is our own "
          "search of a tenth of the data" % runs)
    print()
    table = [("comparison", "n", "ours s", "peer s", "ratio", "target", "ours RSS MiB", "", "note")]
    for line, target, verdict, note in rows:
        table.append((line["name"], str(line["n"]), "%.4f" % line["ours_s"], "%.4f" % line["peer_s"],
                      "-" if line["ratio"] is None else "%.2f" % line["ratio"], target,
                      "%.1f" % (line["ours_rss_kib"] / 1024), verdict, note))
    widths = [max(len(r[i]) for r in table) for i in range(len(table[0]))]
    for r in table:
        cells = (c.ljust(w) if i in (0, 7, 8) else c.rjust(w) for i, (c, w) in enumerate(zip(r, widths)))
        print("  ".join(cells).rstrip())


# Instruction counts ----------------------------------------------------------------------------

KINDS = ("File Name", "Help", "Note", "All Items", "Contact", "Appointment", "Tasks", "Email", "SMS", "Phone Call")


def instructions(args, tools, work):
    if not shutil.which("valgrind"):
        sys.exit("bench: valgrind is missing (scripts/install-deps valgrind)")
    device = datasets.make_everything(tools, os.path.join(work, "everything"), tools.options_record)
    rows = []
    for kind, query in [("(start-up, empty query)", "")] + [(k, QUERY) for k in KINDS]:
        argv = ["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null",
                *ours(tools, device, "File Name" if not query else kind, query)]
        result = subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        found = re.search(rb"Collected\s*:\s*(\d+)", result.stderr)
        if result.returncode != 0 or not found:
            sys.exit("bench: callgrind of %s failed: %s" % (kind, result.stderr.decode()[-2000:]))
        name = "instructions_" + re.sub(r"[^a-z]+", "_", kind.lower()).strip("_")
        line = {"name": name, "instructions": int(found.group(1))}
        print(json.dumps(line), flush=True)
        rows.append((kind, line["instructions"]))
    print()
    print("callgrind instruction counts (Ir) of one search for %r over a fixed small device: "
          "1,000 files, 10 pages of 20 kB, 10 notes, 500 contacts, 200 appointments, 200 tasks, "
          "200 messages of 5 kB, 200 SMS, 500 calls" % QUERY)
    width = max(len(k) for k, _ in rows)
    for kind, count in rows:
        print("%s  %15s" % (kind.ljust(width), "{:,}".format(count)))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", required=True, help="build folder holding launcher/finder and tools/finder-device")
    parser.add_argument("--quick", action="store_true", help="a tenth of the data, fewer runs")
    parser.add_argument("--instructions", action="store_true", help="callgrind instruction counts instead")
    parser.add_argument("--runs", type=int, help="rounds per comparison (default 11, --quick 5)")
    parser.add_argument("--only", help="only the comparisons whose name starts so")
    parser.add_argument("--keep", action="store_true", help="keep the data sets (their folder is printed)")
    args = parser.parse_args()
    tools = Tools(args.build)
    work = tempfile.mkdtemp(prefix="vorel-bench-")
    try:
        (instructions if args.instructions else side_by_side)(args, tools, work)
    finally:
        if args.keep:
            progress("data kept in " + work)
        else:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
