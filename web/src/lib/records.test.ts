// JSON-in-text columns read leniently: whatever is stored, a page gets a value of the right shape.
import { describe, expect, it } from "vitest";
import { buildLogStructured, decisionTags, interviewPains, readList, readObject, readTextList, toJsonText } from "./records";

describe("JSON columns", () => {
  it.each([
    ["a list of texts", '["a","b"]', ["a", "b"]],
    ["non-text items dropped", '["a",1,null,{"x":1},"b"]', ["a", "b"]],
    ["an object", '{"a":1}', []],
    ["a scalar", "42", []],
    ["broken JSON", '["a",', []],
    ["blank text", "  ", []],
    ["null", null, []],
    ["a number instead of text", 7, []],
  ])("readTextList of %s", (_, stored, expected) => {
    expect(readTextList(stored)).toEqual(expected);
  });

  it.each([
    ['{"mrr":5}', { mrr: 5 }],
    ["[1,2]", {}],
    ["null", {}],
    ["nope", {}],
    [undefined, {}],
  ])("readObject(%s)", (stored, expected) => {
    expect(readObject(stored)).toEqual(expected);
  });

  it("readList keeps items of any kind", () => {
    expect(readList('[1,"a",{"b":2}]')).toEqual([1, "a", { b: 2 }]);
    expect(readList('{"a":1}')).toEqual([]);
  });

  it("round-trips through toJsonText", () => {
    const tags = ["pricing", "q3 \"plan\""];
    expect(decisionTags({ tags_json: toJsonText(tags) })).toEqual(tags);
    expect(toJsonText(undefined)).toBe("null");
  });

  it("an interview with unreadable pains shows none", () => {
    expect(interviewPains({ extracted_pains_json: "{not json" })).toEqual([]);
  });

  it("a build log summary fills missing lists and drops unreadable text", () => {
    expect(buildLogStructured({ structured_content_json: '{"completed":["x"],"blockers":"no"}' })).toEqual({
      completed: ["x"],
      decisions: [],
      blockers: [],
      tweetable: [],
      tomorrow_focus: [],
    });
    expect(buildLogStructured({ structured_content_json: "]]" })).toBeNull();
    expect(buildLogStructured({ structured_content_json: null })).toBeNull();
  });
});
