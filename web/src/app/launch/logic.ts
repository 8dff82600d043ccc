// Rules of the launch page: choices, headings, badge tones, checklist grouping and new rows.
import type { BadgeTone } from "@/components/ui/Badge";
import type { ContentItem, Draft, LaunchTask } from "@/lib/records";

export const PLATFORMS = ["twitter", "youtube", "linkedin", "other"] as const;
export const CONTENT_STATUSES = ["idea", "drafted", "scheduled", "published"] as const;
export const CATEGORIES = ["pre-launch", "launch-week", "post-launch"] as const;
export type Category = (typeof CATEGORIES)[number];

/** "launch-week" → "Launch Week". */
export function categoryHeading(category: string): string {
  return category
    .split("-")
    .map((w) => (w ? w[0].toUpperCase() + w.slice(1) : w))
    .join(" ");
}

export function statusTone(status: string): BadgeTone {
  if (status === "published") return "success";
  if (status === "scheduled") return "accent";
  return "warning";
}

export interface ContentForm {
  date: string;
  platform: string;
  title: string;
  status: string;
  link: string;
  notes: string;
}

export const newContentForm = (today: string): ContentForm => ({
  date: today,
  platform: "twitter",
  title: "",
  status: "idea",
  link: "",
  notes: "",
});

/** The upsert payload, or null when the title is blank. Empty date and link are stored as none. */
export function contentPayload(f: ContentForm): Draft<ContentItem> | null {
  if (f.title.trim() === "") return null;
  return {
    date: f.date || null,
    platform: f.platform,
    title: f.title,
    status: f.status,
    link: f.link.trim() || null,
    notes: f.notes,
  };
}

export interface Column {
  category: Category;
  tasks: LaunchTask[];
  done: number;
}

/** One column per category in fixed order, tasks kept in host order. */
export function checklistColumns(tasks: LaunchTask[]): Column[] {
  return CATEGORIES.map((category) => {
    const own = tasks.filter((t) => t.category === category);
    return { category, tasks: own, done: own.filter((t) => t.status === "done").length };
  });
}

/** The new task's payload, or null when the text is blank; it goes to the end of its category. */
export function newTaskPayload(tasks: LaunchTask[], category: Category, text: string): Draft<LaunchTask> | null {
  if (text.trim() === "") return null;
  const order_index = tasks.filter((t) => t.category === category).length;
  return { category, task: text, status: "todo", order_index };
}

export const toggledStatus = (t: LaunchTask) => (t.status === "done" ? "todo" : "done");
