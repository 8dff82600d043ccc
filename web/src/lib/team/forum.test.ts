// The forum's pure rules: tags as stored and as typed, colours, labels, the "new" window.
import { describe, expect, it } from "vitest";
import {
  authorInitial,
  authorLabel,
  avatarGradient,
  composeTag,
  distinctTags,
  filterPosts,
  isNewPost,
  postDraft,
  replyCountText,
  storedTags,
  stringHash,
  tagAccent,
  tagIcon,
  withAlpha,
  type ForumPost,
} from "./forum";

describe("stringHash", () => {
  it.each([
    ["", 0],
    ["a", 97],
    ["ab", 97 * 31 + 98],
    // wraps to signed 32 bits like Java's String.hashCode, then the absolute value
    ["polygenelubricants", 2147483648],
    ["hello world", 1794106052],
  ])("%j → %d", (text, hash) => expect(stringHash(text)).toBe(hash));
});

describe("tags", () => {
  it("stores the first six, cleaned, without empties", () => {
    expect(storedTags([" Bug ", "Big_Idea!", "#x", "", "a", "b", "c", "d"])).toEqual(["bug", "big_idea", "x", "a", "b"]);
    expect(storedTags(["a".repeat(40)])).toEqual(["a".repeat(30)]);
  });
  it.each([
    ["#Big_Idea!", [], "bigidea"],
    ["  ##Ship ", [], "ship"],
    ["!!!", [], null],
    ["bug", ["bug"], null],
    ["seven", ["a", "b", "c", "d", "e", "f"], null],
  ])("typed %j with %j chosen → %j", (typed, chosen, tag) => expect(composeTag(typed, chosen)).toBe(tag));
  it("a draft is trimmed and cut; eight tags become six", () => {
    const d = postDraft({ title: "  t".padEnd(200, "x"), body: " b ", tags: ["1", "2", "3", "4", "5", "6", "7", "8"] });
    expect(d.title.length).toBe(140);
    expect(d.body).toBe("b");
    expect(d.tags).toEqual(["1", "2", "3", "4", "5", "6"]);
  });
});

describe("colours", () => {
  it("categories keep their accent and icon; others take the palette by hash", () => {
    expect([tagAccent("ship"), tagIcon("ship")]).toEqual(["#3fb684", "ship"]);
    expect([tagAccent("bug"), tagIcon("bug")]).toEqual(["#e06262", "bug"]);
    // "a" hashes to 97; 97 % 6 = 1
    expect([tagAccent("a"), tagIcon("a")]).toEqual(["#e66767", "hash"]);
  });
  it("avatar gradient hue is the hash modulo 360", () => {
    expect(avatarGradient("a")).toBe("linear-gradient(135deg, hsl(97 60% 55%), hsl(137 70% 45%))");
    expect(avatarGradient("")).toBe("linear-gradient(135deg, hsl(0 60% 55%), hsl(40 70% 45%))");
  });
  it.each([
    ["#e06262", 0.16, "rgba(224, 98, 98, 0.16)"],
    ["#fff", 0.5, "rgba(255, 255, 255, 0.5)"],
    ["var(--accent)", 0.5, "var(--accent)"],
  ])("withAlpha(%s, %d)", (hex, a, out) => expect(withAlpha(hex, a)).toBe(out));
});

describe("authors", () => {
  it.each([
    [{ handle: "ana", display_name: "Ana" }, "x", "@ana", "A"],
    [{ handle: null, display_name: " Ana B " }, "x", "Ana B", "A"],
    [{ handle: null, display_name: "  " }, " bob ", "bob", "B"],
    [undefined, null, "anon", "?"],
    [{ handle: null, display_name: null }, "   ", "anon", "?"],
  ])("labels %j / %j", (labels, name, label, initial) => {
    expect(authorLabel(labels, name)).toBe(label);
    expect(authorInitial(labels, name)).toBe(initial);
  });
});

describe("posts", () => {
  const now = Date.parse("2026-05-01T12:00:00Z");
  it.each([
    [29, true],
    [31, false],
  ])("created %d minutes ago is new: %s", (min, isNew) =>
    expect(isNewPost(new Date(now - min * 60_000).toISOString(), now)).toBe(isNew));
  it.each([
    [0, "0 replies"],
    [1, "1 reply"],
    [2, "2 replies"],
  ])("reply count %d", (n, text) => expect(replyCountText(n)).toBe(text));
  it("filters by tag and lists distinct tags sorted", () => {
    const post = (id: string, tags: string[] | null) => ({ id, tags }) as ForumPost;
    const posts = [post("1", ["feature"]), post("2", ["bug", "ship"]), post("3", null)];
    expect(distinctTags(posts)).toEqual(["bug", "feature", "ship"]);
    expect(filterPosts(posts, "bug").map((p) => p.id)).toEqual(["2"]);
    expect(filterPosts(posts, null)).toHaveLength(3);
  });
});
