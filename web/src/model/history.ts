// Undo and redo over whole model snapshots. Edits of one field that follow each other within
// `mergeMs` make one step, so typing a number is undone at once.

export class History<T> {
  private past: T[] = [];
  private future: T[] = [];
  private lastKey: string | undefined;
  private lastTime = -Infinity;

  constructor(
    private current: T,
    private readonly limit = 200,
    private readonly mergeMs = 1000,
  ) {}

  get value(): T {
    return this.current;
  }

  /** Records a change; key names what changed (a field's pointer) for merging. */
  push(next: T, key?: string, now = Date.now()): void {
    const merge = key !== undefined && key === this.lastKey && now - this.lastTime < this.mergeMs;
    if (!merge) {
      this.past.push(this.current);
      if (this.past.length > this.limit) this.past.shift();
    }
    this.current = next;
    this.future = [];
    this.lastKey = key;
    this.lastTime = now;
  }

  /** Replaces the whole history (a file opened). */
  reset(value: T): void {
    this.past = [];
    this.future = [];
    this.current = value;
    this.lastKey = undefined;
  }

  get canUndo(): boolean {
    return this.past.length > 0;
  }

  get canRedo(): boolean {
    return this.future.length > 0;
  }

  undo(): T {
    const previous = this.past.pop();
    if (previous !== undefined) {
      this.future.push(this.current);
      this.current = previous;
    }
    this.lastKey = undefined;
    return this.current;
  }

  redo(): T {
    const next = this.future.pop();
    if (next !== undefined) {
      this.past.push(this.current);
      this.current = next;
    }
    this.lastKey = undefined;
    return this.current;
  }
}
