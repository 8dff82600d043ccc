// The new-post panel: title, body, up to six tags (categories suggested, custom ones typed) and "Post".
import { X } from "lucide-react";
import { useState } from "react";
import { toast } from "sonner";
import { Button } from "@/components/ui/Button";
import { Input, Textarea } from "@/components/ui/Field";
import { failureText } from "@/lib/errors";
import { CATEGORIES, composeTag, createForumPost, POST_BODY_MAX, TAGS_MAX, TITLE_MAX } from "@/lib/team/forum";
import { TagChip } from "./TagChip";

export function ComposePanel({ onPosted }: { onPosted: () => void }) {
  const [title, setTitle] = useState("");
  const [body, setBody] = useState("");
  const [tags, setTags] = useState<string[]>([]);
  const [custom, setCustom] = useState("");
  const [busy, setBusy] = useState(false);

  const add = (typed: string) => {
    setTags((cur) => {
      const tag = composeTag(typed, cur);
      return tag ? [...cur, tag] : cur;
    });
  };

  const post = async () => {
    if (!title.trim() || !body.trim()) {
      toast.error("Title and body required");
      return;
    }
    setBusy(true);
    try {
      await createForumPost({ title, body, tags });
      toast.success("Posted");
      setTitle("");
      setBody("");
      setTags([]);
      setCustom("");
      onPosted();
    } catch (e) {
      toast.error(failureText(e));
    } finally {
      setBusy(false);
    }
  };

  return (
    <section aria-label="New post" className="mb-5 rounded-xl border border-border bg-surface p-5">
      <Input aria-label="Title" placeholder="Title" data-autofocus autoFocus maxLength={TITLE_MAX} value={title} onChange={(e) => setTitle(e.target.value)} />
      <Textarea
        aria-label="Body"
        placeholder="Describe it. Steps to reproduce if bug. Expected behavior if feature."
        maxLength={POST_BODY_MAX}
        value={body}
        onChange={(e) => setBody(e.target.value)}
        className="mt-3 min-h-40"
      />
      <p className="mt-4 mb-2 text-2xs font-semibold tracking-caps text-muted uppercase">Tags · up to 6</p>
      <div className="flex flex-wrap items-center gap-1.5">
        {tags.map((t) => (
          <TagChip key={t} tag={t} use="chosen" onClick={() => setTags((cur) => cur.filter((x) => x !== t))}>
            <X aria-label="remove" className="size-3" />
          </TagChip>
        ))}
        {tags.length < TAGS_MAX &&
          CATEGORIES.filter((c) => !tags.includes(c.tag)).map((c) => <TagChip key={c.tag} tag={c.tag} use={null} onClick={() => add(c.tag)} />)}
        <input
          aria-label="Custom tag"
          placeholder="custom…"
          value={custom}
          onChange={(e) => {
            const v = e.target.value;
            if (v.includes(",")) {
              v.split(",").slice(0, -1).forEach(add);
              setCustom(v.slice(v.lastIndexOf(",") + 1));
            } else setCustom(v);
          }}
          onKeyDown={(e) => {
            if (e.key === "Enter") {
              e.preventDefault();
              add(custom);
              setCustom("");
            }
          }}
          className="h-6 w-24 rounded-full border border-dashed border-border-strong bg-transparent px-2 text-2xs text-foreground outline-none placeholder:text-muted-2 focus:border-accent/60"
        />
      </div>
      <div className="mt-5 flex items-center justify-between">
        <span className="font-mono text-3xs tracking-caps text-muted uppercase">Posted as you · visible to everyone</span>
        <Button variant="accent" disabled={busy} onClick={() => void post()}>
          {busy ? "Posting…" : "Post"}
        </Button>
      </div>
    </section>
  );
}
