// The cuts and bounds of team-space writes, at their edges.
import { describe, expect, it } from "vitest";
import {
  attachRefusal,
  boundedAttachments,
  cutText,
  entryTitle,
  kilobytes,
  languageTag,
  messageBody,
  readAttachments,
  storedLanguage,
  teamName,
  type Attachment,
} from "./teamInput";

const file = (size: number, name = "f.bin"): Attachment => ({ name, size, type: "application/octet-stream", dataUrl: "data:," });

describe("required texts", () => {
  it.each([
    ["team name trimmed", () => teamName("  Orlek & Co.  "), "Orlek & Co."],
    ["team name cut to 80", () => teamName("n".repeat(90)), "n".repeat(80)],
    ["message of 2500 keeps its first 2000", () => messageBody("m".repeat(2500)), "m".repeat(2000)],
    ["message trimmed before the cut", () => messageBody("  hi\nthere  "), "hi\nthere"],
    ["title cut to 140", () => entryTitle(" " + "t".repeat(150)), "t".repeat(140)],
    ["cut counts code points, not halves of one", () => cutText("😀".repeat(3), 2), "😀😀"],
  ])("%s", (_name, run, expected) => {
    expect(run()).toBe(expected);
  });

  it.each([
    ["blank team name", () => teamName("   "), "Team name required"],
    ["blank message", () => messageBody(" \n\t "), "Message body required"],
    ["blank title", () => entryTitle(""), "Title required"],
  ])("%s is refused with its text", (_name, run, message) => {
    expect(run).toThrow(expect.objectContaining({ message }));
  });
});

describe("language", () => {
  it.each([
    ["code keeps its tag", "code", "TS", "ts"],
    ["a note never carries one", "note", "py", null],
    ["a blank tag is none", "code", "  ", null],
    ["cut to 20", "code", "x".repeat(25), "x".repeat(20)],
  ] as const)("%s", (_name, kind, typed, expected) => {
    expect(storedLanguage(kind, typed)).toBe(expected);
  });

  it("lower-cases and cuts while typing", () => {
    expect(languageTag("Bash" + "Z".repeat(30))).toBe(("bash" + "z".repeat(30)).slice(0, 20));
  });
});

describe("attachments", () => {
  it("keeps the first eight", () => {
    const items = Array.from({ length: 10 }, (_, i) => file(10, `f${i}`));
    expect(boundedAttachments(items).map((a) => a.name)).toEqual(["f0", "f1", "f2", "f3", "f4", "f5", "f6", "f7"]);
  });

  it("takes exactly 4 MB and refuses three files of 1.5 MB", () => {
    expect(boundedAttachments([file(2_097_152), file(2_097_152)])).toHaveLength(2);
    expect(() => boundedAttachments([file(1_572_864), file(1_572_864), file(1_572_864)])).toThrow(
      expect.objectContaining({ message: "Attachments too large (max 4 MB total)" }),
    );
  });

  it.each([
    ["a file of exactly 1.5 MB", 0, 1_572_864, null],
    ["one byte more", 0, 1_572_865, "Max 1.5 MB per file"],
    ["a ninth file, whatever its size", 8, 1, "full"],
  ])("%s", (_name, count, size, expected) => {
    expect(attachRefusal(Array.from({ length: count }, () => file(1)), size)).toBe(expected);
  });

  it("reads a stored value leniently", () => {
    expect(readAttachments("not a list")).toEqual([]);
    expect(readAttachments(null)).toEqual([]);
    expect(readAttachments([{ name: "a.txt", size: 3, dataUrl: "data:,abc" }, { name: 1 }, "x"])).toEqual([
      { name: "a.txt", size: 3, type: "application/octet-stream", dataUrl: "data:,abc" },
    ]);
  });

  it("shows sizes in whole kilobytes", () => {
    expect([kilobytes(0), kilobytes(511), kilobytes(512), kilobytes(1_572_864)]).toEqual(["0 KB", "0 KB", "1 KB", "1536 KB"]);
  });
});
