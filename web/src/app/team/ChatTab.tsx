// The Chat tab: the team's live conversation and its composer.
import { ArrowUp } from "lucide-react";
import { useState, type KeyboardEvent } from "react";
import { toast } from "sonner";
import { Button } from "@/components/ui/Button";
import { Textarea } from "@/components/ui/Field";
import { failureText } from "@/lib/errors";
import { sendTeamMessage } from "@/lib/team/teamChat";
import { ChatList } from "./ChatList";
import type { TabProps } from "./TeamView";
import { useProfileLabels } from "./useProfileLabels";
import { useTeamChat } from "./useTeamChat";

export function ChatTab({ team, user }: TabProps) {
  const chat = useTeamChat(team.id);
  const labels = useProfileLabels(chat.messages.map((m) => m.author_id));
  const [text, setText] = useState("");
  const [sending, setSending] = useState(false);

  const send = async () => {
    const body = text.trim();
    if (!body || sending) return;
    setText("");
    setSending(true);
    try {
      // The feed brings the message too; the list shows it once either way.
      chat.add(await sendTeamMessage(team.id, body));
    } catch (e) {
      // Nothing typed is lost: the text goes back, ahead of anything typed since.
      setText((cur) => (cur ? `${body}\n${cur}` : body));
      toast.error(failureText(e));
    } finally {
      setSending(false);
    }
  };

  const onKeyDown = (e: KeyboardEvent<HTMLTextAreaElement>) => {
    if (e.key === "Enter" && !e.shiftKey && !e.nativeEvent.isComposing) {
      e.preventDefault();
      void send();
    }
  };

  return (
    <div className="flex min-h-0 flex-1 flex-col gap-3">
      <ChatList {...chat} labels={labels} ownId={user.id} />
      <div className="flex items-end gap-2 rounded-xl border border-border bg-surface p-2">
        <Textarea
          aria-label="Message"
          placeholder="Message — Enter to send, Shift+Enter newline"
          rows={1}
          className="max-h-40 min-h-9 resize-none border-0 bg-transparent focus:ring-0"
          value={text}
          onChange={(e) => setText(e.target.value)}
          onKeyDown={onKeyDown}
        />
        <Button
          variant="accent"
          size="icon"
          className="rounded-full"
          aria-label="Send"
          disabled={sending || !text.trim()}
          onClick={() => void send()}
        >
          <ArrowUp />
        </Button>
      </div>
    </div>
  );
}
