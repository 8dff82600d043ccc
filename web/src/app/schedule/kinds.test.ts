// Reading stored custom kinds, naming new ones and looking kinds up.
import { describe, expect, it } from "vitest";
import { BUILTIN_KINDS, kindKeyFor, kindOf, readCustomKinds, storedCustomKinds } from "./kinds";

describe("custom kinds", () => {
  it("keeps entries with a key and a label, mending icon and colour", () => {
    const kinds = readCustomKinds([
      { key: "gym", label: "Gym", iconKey: "dumbbell", color: "#84cc16" },
      { key: "tea", label: "Tea", iconKey: "kettle" },
      { key: 7, label: 8, iconKey: "moon", color: 5 },
      { key: "", label: "No key" },
      { key: "nolabel" },
      "text",
      null,
    ]);
    expect(kinds).toEqual([
      { key: "gym", label: "Gym", iconKey: "dumbbell", color: "#84cc16", builtin: false },
      { key: "tea", label: "Tea", iconKey: "calendar", color: "#7a7afc", builtin: false },
      { key: "7", label: "8", iconKey: "moon", color: "5", builtin: false },
    ]);
  });

  it("writes back only the custom kinds, without the builtin flag", () => {
    const custom = readCustomKinds([{ key: "gym", label: "Gym", iconKey: "dumbbell", color: "#84cc16" }]);
    expect(storedCustomKinds([...BUILTIN_KINDS, ...custom])).toEqual([
      { key: "gym", label: "Gym", iconKey: "dumbbell", color: "#84cc16" },
    ]);
  });

  it.each([
    ["Family call", "family-call"],
    ["  Deep -- Focus!! ", "deep-focus"],
    ["Café 2", "caf-2"],
    ["%%%", "custom-" + (1_767_600_000_000).toString(36)],
  ])("%j gets the key %j", (label, key) => expect(kindKeyFor(label, 1_767_600_000_000)).toBe(key));

  it("looks up the first kind with the key and falls back to the event look", () => {
    const kinds = [...BUILTIN_KINDS, ...readCustomKinds([{ key: "meeting", label: "Shadow" }])];
    expect(kindOf(kinds, "meeting").label).toBe("Meeting");
    expect(kindOf(kinds, "removed-kind")).toBe(BUILTIN_KINDS[0]);
  });
});
