// What a team-space write may hold: the cuts and bounds applied before a row is sent.

/** Cut by code points, as the backend counts characters, so a text never ends in half a character. */
export function cutText(text: string, max: number): string {
  const chars = Array.from(text);
  return chars.length > max ? chars.slice(0, max).join("") : text;
}

export const TEAM_NAME_MAX = 80;
export const MESSAGE_MAX = 2000;
export const TITLE_MAX = 140;
export const BRIEF_BODY_MAX = 4000;
export const WORK_BODY_MAX = 60_000;
export const LANGUAGE_MAX = 20;

export const MAX_ATTACHMENTS = 8;
export const MAX_FILE_BYTES = 1_572_864;
export const MAX_TOTAL_BYTES = 4_194_304;

export const TEAM_NAME_REQUIRED = "Team name required";
export const MESSAGE_REQUIRED = "Message body required";
export const TITLE_REQUIRED = "Title required";
export const ATTACHMENTS_TOO_LARGE = "Attachments too large (max 4 MB total)";
export const FILE_TOO_LARGE = "Max 1.5 MB per file";

export type Visibility = "public" | "private";
export type BriefScope = "hour" | "day" | "week" | "sprint";
export type WorkKind = "note" | "code" | "research" | "finding";

export const BRIEF_SCOPES: readonly BriefScope[] = ["hour", "day", "week", "sprint"];
export const WORK_KINDS: readonly WorkKind[] = ["note", "code", "research", "finding"];

export interface Attachment {
  name: string;
  size: number;
  type: string;
  dataUrl: string;
}

/** A failure of the operation's own checks, shaped like the backend's refusals. */
export function refusal(message: string): { message: string } {
  return { message };
}

/** The trimmed, cut team name; throws "Team name required" when nothing is left. */
export function teamName(typed: string): string {
  const name = cutText(typed.trim(), TEAM_NAME_MAX);
  if (!name) throw refusal(TEAM_NAME_REQUIRED);
  return name;
}

export function messageBody(typed: string): string {
  const body = cutText(typed.trim(), MESSAGE_MAX);
  if (!body) throw refusal(MESSAGE_REQUIRED);
  return body;
}

export function entryTitle(typed: string): string {
  const title = cutText(typed.trim(), TITLE_MAX);
  if (!title) throw refusal(TITLE_REQUIRED);
  return title;
}

/** What the language field keeps as the user types: lower case, at most 20 characters. */
export function languageTag(typed: string): string {
  return cutText(typed.toLowerCase(), LANGUAGE_MAX);
}

/** The language stored with an entry: only code carries one, and a blank tag is none. */
export function storedLanguage(kind: WorkKind, typed: string | null | undefined): string | null {
  if (kind !== "code") return null;
  const tag = languageTag((typed ?? "").trim());
  return tag || null;
}

/** The first eight attachments, refused as a whole when they add up past 4 MB. */
export function boundedAttachments(items: readonly Attachment[] | null | undefined): Attachment[] {
  const kept = (items ?? []).slice(0, MAX_ATTACHMENTS);
  const total = kept.reduce((sum, a) => sum + a.size, 0);
  if (total > MAX_TOTAL_BYTES) throw refusal(ATTACHMENTS_TOO_LARGE);
  return kept;
}

/** Why a picked file cannot be attached, or null when it can: checked before reading it. */
export function attachRefusal(current: readonly Attachment[], size: number): "full" | typeof FILE_TOO_LARGE | null {
  if (current.length >= MAX_ATTACHMENTS) return "full";
  if (size > MAX_FILE_BYTES) return FILE_TOO_LARGE;
  return null;
}

/** A stored `attachments` value as a list: anything but an array of well-formed items reads as empty. */
export function readAttachments(value: unknown): Attachment[] {
  if (!Array.isArray(value)) return [];
  return value.flatMap((v): Attachment[] => {
    if (!v || typeof v !== "object") return [];
    const a = v as Record<string, unknown>;
    if (typeof a.name !== "string" || typeof a.dataUrl !== "string") return [];
    const size = typeof a.size === "number" && Number.isFinite(a.size) ? a.size : 0;
    const type = typeof a.type === "string" && a.type ? a.type : "application/octet-stream";
    return [{ name: a.name, size, type, dataUrl: a.dataUrl }];
  });
}

/** A size in whole kilobytes, as the workspace lists files. */
export function kilobytes(size: number): string {
  return `${Math.round(size / 1024)} KB`;
}
