// Launch page rules: headings, tones, payloads and checklist grouping.
import { describe, expect, it } from "vitest";
import type { LaunchTask } from "@/lib/records";
import { categoryHeading, checklistColumns, contentPayload, newContentForm, newTaskPayload, statusTone, toggledStatus } from "./logic";

const task = (category: string, status = "todo", id = Math.random().toString()): LaunchTask =>
  ({ id, category, task: "t", status, order_index: 0, due_date: null, notes: null }) as LaunchTask;

describe("launch rules", () => {
  it.each([
    ["pre-launch", "Pre Launch"],
    ["launch-week", "Launch Week"],
    ["post-launch", "Post Launch"],
  ])("heading of %s is %s", (c, h) => expect(categoryHeading(c)).toBe(h));

  it.each([
    ["published", "success"],
    ["scheduled", "accent"],
    ["idea", "warning"],
    ["drafted", "warning"],
    ["odd", "warning"],
  ])("status %s has tone %s", (s, tone) => expect(statusTone(s)).toBe(tone));

  it.each([
    { title: "   ", out: null },
    { title: " Ship it ", link: "  ", date: "", out: { date: null, platform: "twitter", title: " Ship it ", status: "idea", link: null, notes: "" } },
    { title: "Demo", link: "https://x.test/a", out: { date: "2025-05-01", platform: "twitter", title: "Demo", status: "idea", link: "https://x.test/a", notes: "" } },
  ])("content payload of title $title", ({ out, ...over }) => {
    expect(contentPayload({ ...newContentForm("2025-05-01"), ...over })).toEqual(out);
  });

  it("new tasks go to the end of their own category; blank text adds nothing", () => {
    const tasks = [task("pre-launch"), task("launch-week"), task("launch-week", "done"), task("post-launch")];
    expect(newTaskPayload(tasks, "launch-week", "Post on HN ")).toEqual({
      category: "launch-week",
      task: "Post on HN ",
      status: "todo",
      order_index: 2,
    });
    expect(newTaskPayload([], "post-launch", "x")?.order_index).toBe(0);
    expect(newTaskPayload(tasks, "pre-launch", "  ")).toBeNull();
  });

  it("groups tasks into the three columns with done counts, ignoring unknown categories", () => {
    const cols = checklistColumns([task("launch-week", "done", "a"), task("other", "todo", "b"), task("launch-week", "todo", "c")]);
    expect(cols.map((c) => [c.category, c.tasks.map((t) => t.id), c.done])).toEqual([
      ["pre-launch", [], 0],
      ["launch-week", ["a", "c"], 1],
      ["post-launch", [], 0],
    ]);
    expect(toggledStatus(task("x", "done"))).toBe("todo");
    expect(toggledStatus(task("x", "todo"))).toBe("done");
  });
});
